// The preference file's text form: exact layout, escaping, and what a reader must refuse.

#include "platform/prefs/pref_text_format.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace manja::prefs {
namespace {

// The entries are handed over already in byte order, so this pins the layout and does not show
// encode_prefs sorting anything. Valid UTF-8 such as "ç" is written as it is, while control bytes
// and the stray 0xff become \x escapes. A NaN is written with its bits, since the word alone would
// lose the 1 at the end of 0x7fc00001.
TEST(PrefTextFormat, WritesAReadableSortedFile) {
    const std::vector<PrefEntry> entries = {
        {"", std::string("")},
        {"A key", std::int32_t{-7}},
        {"LVL_NO", std::int32_t{3}},
        {"Name", std::string("Configurações \"x\"\\\n\t\r")},
        {"TIME", 12.5f},
        {"ctl", std::string("\x01\x7f\xff")},
        {"nan", std::bit_cast<float>(std::uint32_t{0x7fc00001})},
        {"neg", -std::numeric_limits<float>::infinity()},
    };
    EXPECT_EQ(encode_prefs(entries),
              "manja-prefs 1\n"
              "\"\" string \"\"\n"
              "\"A key\" int -7\n"
              "\"LVL_NO\" int 3\n"
              "\"Name\" string \"Configurações \\\"x\\\"\\\\\\n\\t\\r\"\n"
              "\"TIME\" float 12.5\n"
              "\"ctl\" string \"\\x01\\x7f\\xff\"\n"
              "\"nan\" float nan:0x7fc00001\n"
              "\"neg\" float -inf\n"
              "end\n");
}

TEST(PrefTextFormat, AnyBytesRoundTrip) {
    // Every byte value, plus byte runs that look like UTF-8 but are not valid.
    std::string all;
    // The counter is an int because an unsigned char would wrap at 255 and never end the loop.
    // Appending byte by byte also gets the NUL into the string, where a C string would stop.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::vector<std::string> texts = {
        all,
        "\xC0\x80",          // overlong NUL
        "\xED\xA0\x80",      // surrogate half
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "\xE2\x82",          // cut-short euro sign
        "ok \xE2\x82\xAC \xF0\x9F\xAA\x81 end",
    };
    for (const std::string& text : texts) {
        // Using the text as both key and value sends it through the quoting of each.
        const std::vector<PrefEntry> entries = {{text, text}};
        const std::string encoded = encode_prefs(entries);
        // The three are the ends of the header, the entry and the end line. The first text holds a
        // raw newline in key and value, so a higher count would mean one was written unescaped and
        // split the entry.
        EXPECT_EQ(std::count(encoded.begin(), encoded.end(), '\n'), 3) << "one line per entry";
        const DecodeResult decoded = decode_prefs(encoded);
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        ASSERT_EQ(decoded.entries.size(), 1u);
        EXPECT_EQ(decoded.entries[0].key, text);
        EXPECT_EQ(std::get<std::string>(decoded.entries[0].value), text);
    }
    EXPECT_NE(encode_prefs({{"k", std::string("€ 🪁")}}).find("€ 🪁"), std::string::npos)
        << "valid UTF-8 stays readable";
}

// The reader takes more than encode_prefs writes: hex digits in either case, a raw tab inside
// quotes, and an end line without its newline. The text 1e-45 must round to the smallest denormal,
// about 1.4e-45, and not be refused as out of range.
TEST(PrefTextFormat, AcceptsHandEditedForms) {
    struct Case {
        const char* text;
        PrefValue value;
    };
    const Case cases[] = {
        {"manja-prefs 1\n\"k\" int 5\nend", std::int32_t{5}},  // no final newline
        {"manja-prefs 1\n\"k\" string \"\\x4A\\x4a\"\nend\n", std::string("JJ")},
        {"manja-prefs 1\n\"k\" float 1e-45\nend\n", std::numeric_limits<float>::denorm_min()},
        {"manja-prefs 1\n\"k\" string \"tab\there\"\nend\n", std::string("tab\there")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DecodeResult decoded = decode_prefs(c.text);
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        ASSERT_EQ(decoded.entries.size(), 1u);
        EXPECT_TRUE(same_value(decoded.entries[0].value, c.value));
    }
    // A bare nan names no bits, so the result is checked with isnan and not against one exact
    // value.
    const DecodeResult nan = decode_prefs("manja-prefs 1\n\"k\" float nan\nend\n");
    ASSERT_TRUE(nan.ok()) << nan.error;
    EXPECT_TRUE(std::isnan(std::get<float>(nan.entries[0].value)));
}

// A bad first line refuses the whole text, unlike a bad entry line, which costs only itself. With
// Windows line ends the first line reads "manja-prefs 1" plus a carriage return, so it no longer
// matches.
TEST(PrefTextFormat, RefusesWhatIsNotAPreferenceFile) {
    struct Case {
        const char* name;
        std::string text;
        const char* error_part;
    };
    const Case cases[] = {
        {"empty", "", "empty"},
        {"other file", "[settings]\nsound=1\n", "line 1: not a preference file"},
        {"newer version", "manja-prefs 2\n\"a\" int 1\nend\n", "line 1: unsupported version"},
        {"cut inside the header", "manja-pr", "line 1: not a preference file"},
        {"windows line ends", "manja-prefs 1\r\n\"a\" int 1\r\nend\r\n",
         "line 1: not a preference file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodeResult decoded = decode_prefs(c.text);
        EXPECT_FALSE(decoded.ok());
        EXPECT_NE(decoded.error.find(c.error_part), std::string::npos) << decoded.error;
        // A refusal comes with no entries and no dropped notes, so the error is all there is to
        // report.
        EXPECT_TRUE(decoded.entries.empty());
        EXPECT_TRUE(decoded.dropped.empty());
    }
}

// A line that does not read must not take its neighbours with it. The good line after it shows
// that reading picks up again at the next newline, even when a string was left open.
TEST(PrefTextFormat, DropsOnlyTheLinesThatDoNotRead) {
    struct Case {
        const char* name;
        std::string bad;   // put between two good lines, as line 3
        const char* says;  // what the one dropped note says
    };
    // Several rows sit just past a limit: 2147483648 is one above the largest 32-bit int, 1e50 is
    // far above the float maximum of about 3.4e38, and 0x3f800000 is the bit pattern of 1.0, so it
    // may not pass as a NaN.
    const Case cases[] = {
        {"unquoted key", "a int 1", "line 3: bad key"},
        {"unknown type", "\"a\" bool 1", "line 3 (\"a\"): unknown type"},
        {"missing value", "\"a\" int", "line 3 (\"a\")"},
        {"int too big", "\"a\" int 2147483648", "bad int"},
        {"int with junk", "\"a\" int 12x", "bad int"},
        {"int with plus", "\"a\" int +1", "bad int"},
        {"float junk", "\"a\" float 1.5.2", "bad float"},
        {"float out of range", "\"a\" float 1e50", "bad float"},
        {"nan bits of a number", "\"a\" float nan:0x3f800000", "bad float"},
        {"bad escape", "\"a\" string \"\\q\"", "unknown escape"},
        {"short hex escape", "\"a\" string \"\\x4\"", "bad \\x"},
        {"text after string", "\"a\" string \"x\" y", "after the string"},
        {"string left open", "\"a\" string \"abc", "unterminated"},
        {"key again", "\"before\" int 9", "line 3 (\"before\"): key given twice, the first kept"},
        {"blank line", "", "line 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodeResult decoded =
            decode_prefs("manja-prefs 1\n\"before\" int 1\n" + c.bad + "\n\"after\" int 2\nend\n");
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        // ok() says that the header was accepted and whole() that nothing was lost, so a file with
        // a dropped line is ok but not whole.
        EXPECT_FALSE(decoded.whole());
        ASSERT_EQ(decoded.dropped.size(), 1u);
        EXPECT_NE(decoded.dropped[0].find(c.says), std::string::npos) << decoded.dropped[0];
        ASSERT_EQ(decoded.entries.size(), 2u);
        EXPECT_EQ(decoded.entries[0].key, "before");
        // This matters most in the "key again" row, where a later 9 for the same key must not
        // overwrite the 1.
        EXPECT_TRUE(same_value(decoded.entries[0].value, std::int32_t{1})) << "the first stays";
        EXPECT_EQ(decoded.entries[1].key, "after");
    }
}

// The end line is how the reader knows that a file is complete. Without it the entries already
// read are kept, and one note tells where the text stopped.
TEST(PrefTextFormat, AFileCutShortOrRunningOnKeepsItsWholeLines) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t kept;
        const char* says;
    };
    const std::string head = "manja-prefs 1\n\"a\" int 1\n";
    const Case cases[] = {
        {"no end line", head, 1, "line 3: no end line"},
        {"cut inside a value", head + "\"b\" int 12", 1, "line 3: cut short"},
        {"cut inside end", head + "en", 1, "line 3: cut short"},
        {"text after end", head + "end\n\"b\" int 2\nmore\n", 1, "line 4: text after the end"},
        {"blank line after end", head + "end\n\n", 1, "after the end"},
        {"header alone", "manja-prefs 1", 0, "no end line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodeResult decoded = decode_prefs(c.text);
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        EXPECT_EQ(decoded.entries.size(), c.kept);
        // One note covers the whole tail, even where two lines follow the end line.
        ASSERT_EQ(decoded.dropped.size(), 1u);
        EXPECT_NE(decoded.dropped[0].find(c.says), std::string::npos) << decoded.dropped[0];
    }
}

}  // namespace
}  // namespace manja::prefs
