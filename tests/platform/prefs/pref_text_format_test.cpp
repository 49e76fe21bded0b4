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
        const std::vector<PrefEntry> entries = {{text, text}};
        const std::string encoded = encode_prefs(entries);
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
    const DecodeResult nan = decode_prefs("manja-prefs 1\n\"k\" float nan\nend\n");
    ASSERT_TRUE(nan.ok()) << nan.error;
    EXPECT_TRUE(std::isnan(std::get<float>(nan.entries[0].value)));
}

TEST(PrefTextFormat, RefusesDamagedText) {
    struct Case {
        const char* name;
        std::string text;
        const char* error_part;
    };
    const std::string head = "manja-prefs 1\n";
    const Case cases[] = {
        {"empty", "", "empty"},
        {"other file", "[settings]\nsound=1\n", "line 1: not a preference file"},
        {"newer version", "manja-prefs 2\nend\n", "line 1: unsupported version"},
        {"no end line", head + "\"a\" int 1\n", "cut short"},
        {"cut inside a string", head + "\"a\" string \"abc", "unterminated"},
        {"cut inside end", head + "\"a\" int 1\nen", "line 3"},
        {"text after end", head + "end\n\"a\" int 1\n", "after the end"},
        {"blank line after end", head + "end\n\n", "after the end"},
        {"unquoted key", head + "a int 1\nend\n", "line 2: bad key"},
        {"unknown type", head + "\"a\" bool 1\nend\n", "unknown type"},
        {"missing value", head + "\"a\" int\nend\n", "line 2"},
        {"int too big", head + "\"a\" int 2147483648\nend\n", "bad int"},
        {"int with junk", head + "\"a\" int 12x\nend\n", "bad int"},
        {"int with plus", head + "\"a\" int +1\nend\n", "bad int"},
        {"float junk", head + "\"a\" float 1.5.2\nend\n", "bad float"},
        {"float out of range", head + "\"a\" float 1e50\nend\n", "bad float"},
        {"nan bits of a number", head + "\"a\" float nan:0x3f800000\nend\n", "bad float"},
        {"bad escape", head + "\"a\" string \"\\q\"\nend\n", "unknown escape"},
        {"short hex escape", head + "\"a\" string \"\\x4\"\nend\n", "bad \\x"},
        {"text after string", head + "\"a\" string \"x\" y\nend\n", "after the string"},
        {"windows line ends", "manja-prefs 1\r\n\"a\" int 1\r\nend\r\n",
         "line 1: not a preference file"},
        {"key twice", head + "\"a\" int 1\n\"a\" int 2\nend\n", "line 3: key given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodeResult decoded = decode_prefs(c.text);
        EXPECT_FALSE(decoded.ok());
        EXPECT_NE(decoded.error.find(c.error_part), std::string::npos) << decoded.error;
        EXPECT_TRUE(decoded.entries.empty());
    }
}

}  // namespace
}  // namespace manja::prefs
