// The store's in-memory rules: defaults, one type per key, replacement, listing, change tracking.

#include "platform/prefs/pref_store.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/log.hpp"

namespace manja::prefs {
namespace {

// The three getters run before has_key, type_of and size, so the later checks also show that
// reading an absent key does not create it. The float is compared by its bits because -0.0f ==
// 0.0f holds, and a plain comparison would accept a negative zero.
TEST(PrefStore, AbsentKeysReadAsTheTypeDefault) {
    PrefStore store;
    EXPECT_EQ(store.get_int("TOTAL_COIN"), 0);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.get_float("FREECOIN_ENABLE_TIME")), 0u);
    EXPECT_EQ(store.get_string("EXIT_TIME"), "");
    EXPECT_FALSE(store.has_key("TOTAL_COIN"));
    EXPECT_EQ(store.type_of("TOTAL_COIN"), PrefType::Absent);
    EXPECT_EQ(store.size(), 0u);
}

// Each row stores one value and reads it through all three getters. A float, or text holding one,
// goes to an int by rounding to nearest with halves away from zero: 2.5 gives 3 and "0.5" gives 1,
// where rounding halves to even would give 2 and 0. A number beyond the int range reads as 0 and
// is not clamped, so 3e9 gives 0 and not 2147483647.
TEST(PrefStore, ReadsUnderAnotherTypeSayWhatTheValueSays) {
    struct Case {
        const char* name;
        PrefValue stored;
        int as_int;
        float as_float;
        // A null here skips both the float and the string check. The NaN row needs that because
        // NaN compares unequal even to itself, so its as_float is never looked at.
        const char* as_string;
    };
    const Case cases[] = {
        {"int", std::int32_t{12345}, 12345, 12345.0f, "12345"},
        {"whole float", 100.0f, 100, 100.0f, "100"},
        {"float rounds to nearest", 2.5f, 3, 2.5f, "2.5"},
        {"negative float", -7.75f, -8, -7.75f, "-7.75"},
        {"number as text", std::string("12345"), 12345, 12345.0f, "12345"},
        {"text with spaces", std::string(" 100 \n"), 100, 100.0f, " 100 \n"},
        {"decimal text", std::string("0.5"), 1, 0.5f, "0.5"},
        {"not a number", std::string("lots"), 0, 0.0f, "lots"},
        {"empty text", std::string(), 0, 0.0f, ""},
        {"too big for an int", 3e9f, 0, 3e9f, "3e+09"},
        {"nan", std::numeric_limits<float>::quiet_NaN(), 0, 0.0f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefStore store;
        store.set("k", c.stored);
        EXPECT_EQ(store.get_int("k"), c.as_int);
        if (c.as_string) {
            EXPECT_EQ(store.get_float("k"), c.as_float);
            EXPECT_EQ(store.get_string("k"), c.as_string);
        }
        EXPECT_EQ(store.type_of("k"), type_of(c.stored)) << "reading never rewrites the value";
    }
}

// Matching reads must stay silent, and a mismatched key warns on its first read only, however
// often it is read again.
TEST(PrefStore, AMismatchIsLoggedOncePerKeyAndSaysWhatWasRead) {
    log::silence(true);
    log::set_capture(true);
    PrefStore store;
    store.set_string("TOTAL_COIN", "12345");
    store.set_string("Name", "Ana");
    store.set_int("LVL_NO", 3);
    // Three passes make six mismatched reads, three each of TOTAL_COIN and Name, yet only two
    // lines may come out. TOTAL_COIN is read first in the loop, so its line is lines[0].
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store.get_int("TOTAL_COIN"), 12345);
        EXPECT_EQ(store.get_int("Name"), 0);
        EXPECT_EQ(store.get_int("LVL_NO"), 3);
    }
    const auto lines = log::take_captured();
    // Capture and silence are switched through free functions and not through the store, so they
    // are put back before the first ASSERT, which would leave the test early on failure and keep
    // them on for later tests.
    log::set_capture(false);
    log::silence(false);
    ASSERT_EQ(lines.size(), 2u) << "one line per mismatched key, none for a matching read";
    EXPECT_EQ(lines[0].level, log::Level::Warning);
    EXPECT_NE(lines[0].text.find("\"TOTAL_COIN\" holds the string \"12345\" but is read as an int"),
              std::string::npos)
        << lines[0].text;
    EXPECT_NE(lines[1].text.find("says no number, reading 0"), std::string::npos) << lines[1].text;
}

// get_int gives 0 for an absent key and for text without a number, just as for a stored 0.
// read_int returns an optional, so a caller can tell these apart; the text "0" still counts as a
// real zero.
TEST(PrefStore, ReadIntTellsAbsentAndUnreadableFromZero) {
    PrefStore store;
    store.set_int("zero", 0);
    store.set_string("text zero", "0");
    store.set_string("word", "done");
    EXPECT_EQ(store.read_int("zero"), 0);
    EXPECT_EQ(store.read_int("text zero"), 0);
    EXPECT_EQ(store.read_int("word"), std::nullopt);
    EXPECT_EQ(store.read_int("absent"), std::nullopt);
}

TEST(PrefStore, SetOfAnotherTypeReplacesValueAndType) {
    struct Case {
        const char* name;
        // Plain function pointers are enough because the lambdas in the table capture nothing.
        void (*first)(PrefStore&);
        void (*second)(PrefStore&);
        PrefType type_after;
    };
    const Case cases[] = {
        {"int then float", [](PrefStore& s) { s.set_int("k", 5); },
         [](PrefStore& s) { s.set_float("k", 1.5f); }, PrefType::Float},
        {"float then string", [](PrefStore& s) { s.set_float("k", 1.5f); },
         [](PrefStore& s) { s.set_string("k", "x"); }, PrefType::String},
        {"string then int", [](PrefStore& s) { s.set_string("k", "x"); },
         [](PrefStore& s) { s.set_int("k", 9); }, PrefType::Int},
        {"int then generic string", [](PrefStore& s) { s.set_int("k", 5); },
         [](PrefStore& s) { s.set("k", std::string("y")); }, PrefType::String},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefStore store;
        c.first(store);
        c.second(store);
        EXPECT_EQ(store.type_of("k"), c.type_after);
        // Still one entry after two sets: a key has a single slot, not one per type.
        EXPECT_EQ(store.size(), 1u);
        const auto entries = store.entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(type_of(entries[0].value), c.type_after);
    }
    // With 5 stored first and 7.25 second, an int read must round the new float to 7; a 5 would
    // mean the old int was still being found.
    PrefStore store;
    store.set_int("k", 5);
    store.set_float("k", 7.25f);
    EXPECT_EQ(store.get_int("k"), 7);  // the old int is gone, not shadowed
    EXPECT_EQ(store.get_float("k"), 7.25f);
}

TEST(PrefStore, HasKeyAndDeleteAll) {
    PrefStore store;
    store.set_int("LeftX", 0);  // a stored zero is still a key
    store.set_string("Name", "");
    EXPECT_TRUE(store.has_key("LeftX"));
    EXPECT_TRUE(store.has_key("Name"));
    EXPECT_FALSE(store.has_key("LeftY"));
    // Keys match by exact case.
    EXPECT_FALSE(store.has_key("leftx"));

    store.delete_all();
    EXPECT_FALSE(store.has_key("LeftX"));
    EXPECT_FALSE(store.has_key("Name"));
    EXPECT_EQ(store.size(), 0u);
    EXPECT_TRUE(store.entries().empty());
    // A cleared store must take new values as a fresh one does.
    store.set_int("LeftX", 3);
    EXPECT_EQ(store.get_int("LeftX"), 3);
}

// The order is by raw byte and not by number or alphabet. KITE_10 comes before KITE_2 because '1'
// is below '2', "Z" before "a" because capitals have lower codes, and "a" before "a b" because a
// prefix sorts first. "ção" comes last since its first UTF-8 byte is 0xC3, which holds only if
// bytes compare as unsigned.
TEST(PrefStore, EntriesAreSortedByKeyBytes) {
    PrefStore store;
    for (const char* key :
         {"b", "Z", "a b", "", "ção", "a", "KITE_10_MODE_1_BUY", "KITE_2_MODE_1_BUY"}) {
        store.set_int(key, 1);
    }
    std::vector<std::string> keys;
    for (const PrefEntry& e : store.entries()) keys.push_back(e.key);
    const std::vector<std::string> expected = {
        "", "KITE_10_MODE_1_BUY", "KITE_2_MODE_1_BUY", "Z", "a", "a b", "b", "ção"};
    EXPECT_EQ(keys, expected);
}

// Each save resets the pending flag, so the check that follows it measures only the sets made in
// between.
TEST(PrefStore, OnlyRealChangesCountAsUnsaved) {
    PrefStore store;
    EXPECT_FALSE(store.has_unsaved_changes());
    store.delete_all();
    EXPECT_FALSE(store.has_unsaved_changes()) << "clearing an empty store changes nothing";

    store.set_int("i", 1);
    store.set_float("f", 0.0f);
    store.set_string("s", "a");
    EXPECT_TRUE(store.has_unsaved_changes());
    EXPECT_TRUE(store.save());  // in memory: nothing to write, nothing pending after
    EXPECT_FALSE(store.has_unsaved_changes());

    store.set_int("i", 1);
    store.set_float("f", 0.0f);
    store.set_string("s", "a");
    // The generic set must detect an equal value just as the typed setters do.
    store.set("i", std::int32_t{1});
    EXPECT_FALSE(store.has_unsaved_changes()) << "writing the stored value again";

    // The two zeros are equal under ==, so a change check built on == would miss this and the sign
    // would never be saved.
    store.set_float("f", -0.0f);
    EXPECT_TRUE(store.has_unsaved_changes()) << "-0.0 has other bits than 0.0";
    store.save();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    store.set_float("f", nan);
    store.save();
    // Here == would err the other way: NaN differs from itself, so each repeat would look like a
    // change.
    store.set_float("f", nan);
    EXPECT_FALSE(store.has_unsaved_changes()) << "the same NaN again";
}

}  // namespace
}  // namespace manja::prefs
