// The store's in-memory rules: defaults, one type per key, replacement, listing, change tracking.

#include "platform/prefs/pref_store.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace manja::prefs {
namespace {

TEST(PrefStore, AbsentKeysReadAsTheTypeDefault) {
    PrefStore store;
    EXPECT_EQ(store.get_int("TOTAL_COIN"), 0);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.get_float("FREECOIN_ENABLE_TIME")), 0u);
    EXPECT_EQ(store.get_string("EXIT_TIME"), "");
    EXPECT_FALSE(store.has_key("TOTAL_COIN"));
    EXPECT_EQ(store.type_of("TOTAL_COIN"), PrefType::Absent);
    EXPECT_EQ(store.size(), 0u);
}

TEST(PrefStore, ReadsUnderAnotherTypeGiveThatTypesDefault) {
    PrefStore store;
    store.set_int("i", 7);
    store.set_float("f", 2.5f);
    store.set_string("s", "12");
    EXPECT_EQ(store.get_int("i"), 7);
    EXPECT_EQ(store.get_float("f"), 2.5f);
    EXPECT_EQ(store.get_string("s"), "12");

    EXPECT_EQ(store.get_float("i"), 0.0f);
    EXPECT_EQ(store.get_string("i"), "");
    EXPECT_EQ(store.get_int("f"), 0);
    EXPECT_EQ(store.get_string("f"), "");
    EXPECT_EQ(store.get_int("s"), 0);
    EXPECT_EQ(store.get_float("s"), 0.0f);
}

TEST(PrefStore, SetOfAnotherTypeReplacesValueAndType) {
    struct Case {
        const char* name;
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
        EXPECT_EQ(store.size(), 1u);
        const auto entries = store.entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(type_of(entries[0].value), c.type_after);
    }
    PrefStore store;
    store.set_int("k", 5);
    store.set_float("k", 1.5f);
    EXPECT_EQ(store.get_int("k"), 0);  // the old int is gone, not shadowed
    EXPECT_EQ(store.get_float("k"), 1.5f);
}

TEST(PrefStore, HasKeyAndDeleteAll) {
    PrefStore store;
    store.set_int("LeftX", 0);  // a stored zero is still a key
    store.set_string("Name", "");
    EXPECT_TRUE(store.has_key("LeftX"));
    EXPECT_TRUE(store.has_key("Name"));
    EXPECT_FALSE(store.has_key("LeftY"));
    EXPECT_FALSE(store.has_key("leftx"));

    store.delete_all();
    EXPECT_FALSE(store.has_key("LeftX"));
    EXPECT_FALSE(store.has_key("Name"));
    EXPECT_EQ(store.size(), 0u);
    EXPECT_TRUE(store.entries().empty());
    store.set_int("LeftX", 3);
    EXPECT_EQ(store.get_int("LeftX"), 3);
}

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
    store.set("i", std::int32_t{1});
    EXPECT_FALSE(store.has_unsaved_changes()) << "writing the stored value again";

    store.set_float("f", -0.0f);
    EXPECT_TRUE(store.has_unsaved_changes()) << "-0.0 has other bits than 0.0";
    store.save();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    store.set_float("f", nan);
    store.save();
    store.set_float("f", nan);
    EXPECT_FALSE(store.has_unsaved_changes()) << "the same NaN again";
}

}  // namespace
}  // namespace manja::prefs
