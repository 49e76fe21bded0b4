/*
 * Checks a key-value set whose values keep their type: int, float, string, bool or player
 * reference. Reading and merging both respect that type, so 3 and 3.0f count as different values.
 * Keys come back sorted whatever order they were written in, which lets the tests compare whole
 * key lists.
 */
#include "platform/net/property_set.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace manja::net {
namespace {

using Keys = std::vector<std::string>;

TEST(PropertySet, TypedReadsGiveTheDefaultWhenAbsentOrOfAnotherType) {
    const PropertySet props{{"score", 3},
                            {"RoomTime", 12.5f},
                            {"fb_id", "1234"},
                            {"IsPlayerReady", true},
                            {"owner", PlayerRef{2}},
                            {"Avtar", 2.0f}};
    EXPECT_EQ(props.get_int("score"), 3);
    EXPECT_FLOAT_EQ(props.get_float("RoomTime"), 12.5f);
    EXPECT_EQ(props.get_string("fb_id"), "1234");
    EXPECT_TRUE(props.get_bool("IsPlayerReady"));
    EXPECT_EQ(props.get_player("owner"), PlayerRef{2});

    // Absent.
    EXPECT_EQ(props.get_int("Country"), 0);
    EXPECT_FLOAT_EQ(props.get_float("StartTime"), 0.0f);
    EXPECT_EQ(props.get_string("name"), "");
    EXPECT_FALSE(props.get_bool("PlayerLoadedLevel"));
    EXPECT_FALSE(props.get_player("nobody").valid());
    // Another type is not coerced: a float avatar is not an int, an int not a float.
    EXPECT_EQ(props.get_int("Avtar"), 0);
    EXPECT_FLOAT_EQ(props.get_float("score"), 0.0f);
    EXPECT_FALSE(props.get_bool("score"));
    EXPECT_EQ(props.get_string("score"), "");
    // Callers choose their own fallback ("0" for a missing id).
    EXPECT_EQ(props.get_string("missing", "0"), "0");
    // This form returns an optional, so a caller can tell an absent or differently typed value
    // from a stored 0, which get_int() alone cannot.
    EXPECT_EQ(props.get<int>("score"), 3);
    EXPECT_EQ(props.get<int>("Avtar"), std::nullopt);
}

TEST(PropertySet, KeysAreCaseSensitive) {
    PropertySet props;
    props.set("Score", 5);
    EXPECT_FALSE(props.contains("score"));
    EXPECT_EQ(props.get_int("score"), 0);
}

// merge() writes the changes into the set and returns just the entries that differ: score stays 0
// and is left out, Country goes from 1 to 2, and Avtar is new.
TEST(PropertySet, MergeReportsOnlyWhatChanged) {
    PropertySet props{{"score", 0}, {"Country", 1}};
    PropertySet changes{{"score", 0}, {"Country", 2}, {"Avtar", 3}};
    const PropertySet changed = props.merge(changes);
    EXPECT_EQ(changed.keys(), (Keys{"Avtar", "Country"}));
    EXPECT_EQ(changed.get_int("Country"), 2);
    EXPECT_EQ(props.get_int("Country"), 2);
    EXPECT_EQ(props.get_int("Avtar"), 3);
    EXPECT_EQ(props.size(), 3u);

    // Same value again: nothing to report. Same number under another type is a change.
    EXPECT_TRUE(props.merge(PropertySet{{"Avtar", 3}}).empty());
    EXPECT_EQ(props.merge(PropertySet{{"Avtar", 3.0f}}).keys(), (Keys{"Avtar"}));
    EXPECT_FLOAT_EQ(props.get_float("Avtar"), 3.0f);
}

TEST(PropertySet, EraseAndDescribe) {
    PropertySet props{{"a", 1}, {"b", "x"}};
    EXPECT_EQ(describe(props), "{a=1, b=\"x\"}");
    EXPECT_TRUE(props.erase("a"));
    // erase() reports whether the key was there, so a second call changes nothing and gives false.
    EXPECT_FALSE(props.erase("a"));
    EXPECT_EQ(props.keys(), (Keys{"b"}));
}

}  // namespace
}  // namespace manja::net
