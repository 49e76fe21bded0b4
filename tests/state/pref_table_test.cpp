/*
 * Holds the preference table, the typed handles and the lookup by text to one another. Keys are
 * composed from handles and looked up again, wrong spellings must find no row, and checked reads
 * must warn when the type or the key does not fit. Compile-time checks cover the types a handle
 * accepts. A real first home start then shows that the game writes only what the table describes,
 * and a last test counts allocations.
 */
#include "state/pref_table.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "platform/core/log.hpp"
#include "platform/prefs/pref_store.hpp"
#include "state/pref_keys.hpp"
#include "state/pref_lookup.hpp"
#include "tests/frontend/home_screen_fixture.hpp"
#include "tests/support/count_allocations.hpp"

namespace manja::state {
namespace {

using prefs::PrefStore;
using prefs::PrefType;

TEST(PrefTable, EveryFirstRunValueIsInItsRange) {
    std::set<std::string_view> names;
    for (const PrefRow& row : kPrefTable) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_TRUE(names.insert(row.name).second) << "listed twice";
        EXPECT_FALSE(row.note.empty());
        // Text rows have no numeric range to check.
        if (row.type == PrefType::String) continue;
        EXPECT_LE(row.range.min, row.range.max);
        EXPECT_TRUE(row.range.holds(row.initial)) << row.initial;
        if (row.type == PrefType::Int) {
            // The first-run value can hold a fraction whatever the row's type, so an int row must
            // be shown to be whole.
            EXPECT_EQ(row.initial, std::trunc(row.initial));
        }
    }
}

// Each form's keys, over the whole range of its places, lead back to that form and to no other
// row: a family that swallowed another's keys would send them to the wrong type or range.
TEST(PrefTable, EveryComposedKeyFindsItsOwnForm) {
    // Walks both ends of each range inclusively; with one part, the second range is ignored.
    // Comparing row addresses demands the very same row, not one with equal contents.
    const auto every = [](const pref::IntForm& form, int parts) {
        const PrefRange a = form.row().parts[0], b = form.row().parts[1];
        for (int i = static_cast<int>(a.min); i <= a.max; ++i) {
            if (parts == 1) {
                EXPECT_EQ(find_pref(form(i).name()), &form.row()) << form(i).name();
                continue;
            }
            for (int j = static_cast<int>(b.min); j <= b.max; ++j) {
                EXPECT_EQ(find_pref(form(i, j).name()), &form.row()) << form(i, j).name();
            }
        }
    };
    using namespace pref;
    every(KITE_BUY, 2);
    every(REEL_BUY, 2);
    every(Selected_Kite_MODE, 1);
    every(Selected_Reel_MODE, 1);
    every(MATCH_RESULT, 1);
    for (const pref::FloatForm* form :
         {&BUTTON_X, &BUTTON_Y, &BUTTON_S, &BUTTON_XDefault, &BUTTON_YDefault, &BUTTON_SDefault}) {
        for (std::string_view button : kControlButtons) {
            EXPECT_EQ(find_pref((*form)(button).name()), &form->row()) << (*form)(button).name();
        }
    }
    // The loops above only show that composing and finding agree. These literals pin the spelling
    // itself, which has to stay as it is for values already stored to be found.
    EXPECT_EQ(pref::KITE_BUY(3, 2).name(), "KITE_3_MODE_2_BUY");
    EXPECT_EQ(pref::BUTTON_XDefault("Dhil").name(), "DhilXDefault");
}

TEST(PrefTable, KeysNamedByTextFindTheirRow) {
    struct Case {
        std::string_view key;
        const PrefRow* row;
    };
    // The null cases sit next to valid keys: an extra letter, another case, a number one past its
    // range (MATCH_RESULT_6 is valid, 7 is not), a padded or empty number, and one too large for a
    // 32-bit int. Text left over after a valid key, as in DhilXY, must also fail.
    const Case cases[] = {
        {"TOTAL_COIN", &pref::TOTAL_COIN.row()},
        {"Selected_Kite", &pref::Selected_Kite.row()},
        {"Selected_Kite_MODE_2", &pref::Selected_Kite_MODE.row()},
        {"MATCH_RESULT_6", &pref::MATCH_RESULT.row()},  // read, never written
        {"PauseSDefault", &pref::BUTTON_SDefault.row()},
        {"TOTAL_COINS", nullptr},
        {"total_coin", nullptr},
        {"KITE_16_MODE_1_BUY", nullptr},
        {"KITE_1_MODE_3_BUY", nullptr},
        {"KITE_01_MODE_1_BUY", nullptr},  // no padding
        {"KITE__MODE_1_BUY", nullptr},
        {"MATCH_RESULT_7", nullptr},
        {"MATCH_RESULT_99999999999", nullptr},
        {"FlyX", nullptr},
        {"DhilXY", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(find_pref(c.key), c.row) << c.key;
}

class CheckedRead : public ::testing::Test {
  protected:
    void SetUp() override {
        log::set_capture(true);
        // Drops lines captured earlier, so a test sees only its own warnings.
        log::take_captured();
    }
    void TearDown() override { log::set_capture(false); }
    // Takes the lines out of the capture, so each call reports what was logged since the previous
    // one.
    static std::string warnings() {
        std::string all;
        for (const log::Line& line : log::take_captured()) {
            if (line.level == log::Level::Warning) all += line.text + "\n";
        }
        return all;
    }
    PrefStore store;
};

TEST_F(CheckedRead, AKeyReadAsAnotherTypeIsLoggedAndReadsTheTablesDefault) {
    store.set_int("TOTAL_COIN", 1200);
    store.set_float("SOUND_VOLUME", 0.25f);

    // The stored 1200 is not converted: a mismatched read gives the table's 500.
    EXPECT_EQ(read_checked<float>(store, "TOTAL_COIN"), 500.0f);
    EXPECT_NE(warnings().find("\"TOTAL_COIN\" is an int preference, not a float"),
              std::string::npos);
    // The default is turned into text, and the stored 0.25 is ignored.
    EXPECT_EQ(read_checked<std::string>(store, "SOUND_VOLUME"), "0.5");
    EXPECT_NE(warnings().find("\"SOUND_VOLUME\" is a float preference, not a string"),
              std::string::npos);
    // Nothing was stored under this key, so the warning comes from the table's type and not from
    // the store. A text default gives 0 as an int.
    EXPECT_EQ(read_checked<int>(store, "MAIN_Player_NAME"), 0);
    EXPECT_NE(warnings().find("MAIN_Player_NAME"), std::string::npos);
}

TEST_F(CheckedRead, AKeyOfTheRightTypeReadsTheStoreQuietly) {
    store.set_int("TOTAL_COIN", 1200);
    store.set_float("DhilX", -40.5f);
    EXPECT_EQ(read_checked<int>(store, "TOTAL_COIN"), 1200);
    EXPECT_EQ(read_checked<float>(store, "DhilX"), -40.5f);
    // A listed key that was not stored reads as 0 without a warning; only an unlisted key or a
    // wrong type is logged.
    EXPECT_EQ(read_checked<int>(store, "KITE_4_MODE_2_BUY"), 0);
    EXPECT_EQ(warnings(), "");
}

TEST_F(CheckedRead, AKeyTheTableDoesNotListIsLogged) {
    store.set_int("TOTAL_COINS", 7);
    // Without a row there is no type to compare with, so the stored value is still returned, along
    // with the warning.
    EXPECT_EQ(read_checked<int>(store, "TOTAL_COINS"), 7);
    EXPECT_NE(warnings().find("\"TOTAL_COINS\" is not a preference key"), std::string::npos);
}

// What a handle allows is decided when the game is built: no read or write under another type.
template <class Key, class V>
concept Settable = requires(const Key& key, PrefStore& s, V v) {
    key.set(s, v);
};
template <class Key>
concept ReadsAnInt = requires(const Key& key, const PrefStore& s) {
    key.read(s);
};
// C++ converts between int and float silently, so an ordinary parameter would accept either. These
// lines fail the build if a handle starts to allow it.
static_assert(Settable<pref::IntKey, int> && !Settable<pref::IntKey, float>);
static_assert(Settable<pref::FloatKey, float> && !Settable<pref::FloatKey, int>);
static_assert(Settable<pref::TextKey, const char*> && !Settable<pref::TextKey, int>);
static_assert(ReadsAnInt<pref::IntKey> && !ReadsAnInt<pref::FloatKey>);
static_assert(std::is_same_v<decltype(pref::SOUND_VOLUME.get(std::declval<PrefStore&>())), float>);

TEST(PrefKeys, HandlesStoreTheirTableTypeAndFirstRunValue) {
    PrefStore s;
    pref::SOUND_VOLUME.write_initial(s);
    pref::TOTAL_COIN.write_initial(s);
    pref::BUTTON_X("Dhil").set(s, 12.5f);
    pref::LoggedType.set(s, "Guest");
    EXPECT_EQ(s.type_of("SOUND_VOLUME"), PrefType::Float);
    EXPECT_EQ(s.get_float("SOUND_VOLUME"), 0.5f);
    EXPECT_EQ(s.get_int("TOTAL_COIN"), 500);
    EXPECT_EQ(s.type_of("DhilX"), PrefType::Float);
    EXPECT_EQ(s.get_string("LoggedType"), "Guest");
    EXPECT_TRUE(pref::BUTTON_X("Dhil").stored_in(s));
    // The two coordinates are separate keys, so storing X leaves Y absent.
    EXPECT_FALSE(pref::BUTTON_Y("Dhil").stored_in(s));

    // An absent key and a missing store read as the type's zero, not the first-run value.
    EXPECT_EQ(pref::LVL_NO.get(s), 0);
    // The cast gives the null a store type, so the call uses the form of get() that takes a
    // pointer.
    EXPECT_EQ(pref::TOTAL_COIN.get(static_cast<const PrefStore*>(nullptr)), 0);
    EXPECT_EQ(pref::MAIN_Player_NAME.get(static_cast<const PrefStore*>(nullptr)), "");
}

// A first home start through the real scene writes only keys of the table, each under its row's
// type and inside its row's range.
class FirstHomeStart : public frontend::testing::HomeScreenTest {};

TEST_F(FirstHomeStart, WritesOnlyKeysOfTheTableUnderTheirTypes) {
    Load();
    Seconds(2);
    // Guards against an empty pass: with few or no entries the loop below would prove nothing.
    ASSERT_GT(prefs_.size(), 60u);
    for (const prefs::PrefEntry& e : prefs_.entries()) {
        const PrefRow* row = find_pref(e.key);
        // Fatal because the row is dereferenced in the next checks.
        ASSERT_NE(row, nullptr) << e.key;
        EXPECT_EQ(prefs::type_of(e.value), row->type) << e.key;
        // Numbers are checked against the row's range; for text the type check above is enough.
        if (const auto* i = std::get_if<std::int32_t>(&e.value)) {
            EXPECT_TRUE(row->range.holds(*i)) << e.key << " " << *i;
        } else if (const auto* f = std::get_if<float>(&e.value)) {
            EXPECT_TRUE(row->range.holds(*f)) << e.key << " " << *f;
        }
    }
}

// The shop and the timers make composed keys every frame.
TEST(PrefKeys, ComposedKeysAreMadeAndReadWithoutAllocating) {
    PrefStore s;
    // Filling the store may allocate, so it happens before counting starts. Odd kites get 1 and
    // even ones 0.
    for (int n = 1; n <= 15; ++n) pref::KITE_BUY(n, 2).set(s, n % 2);
    int owned = 0;
    const heap::AllocationCount count;
    for (int n = 1; n <= 15; ++n) owned += pref::KITE_BUY(n, 2).get(s);
    // This key was not stored, so it adds 0 and also covers a key composed from a name.
    owned += static_cast<int>(pref::BUTTON_XDefault("Joystick").get(s));
    EXPECT_EQ(count.count(), 0u);
    // The odd numbers from 1 to 15 are eight, which shows that the reads found the stored values.
    EXPECT_EQ(owned, 8);
}

}  // namespace
}  // namespace manja::state
