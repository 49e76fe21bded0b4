/*
 * Checks how stored progress is set up, migrated, rolled over by weekday, scored and reset, by
 * writing preference keys, running one step and reading the keys back. Most tests use a store with
 * no file behind it; the fixture near the end writes a preference file and runs the home scene on
 * it. For a migration the snapshot is taken before the home start and handed over through the
 * hooks. The start then applies first-run values, the restore and the update values in that order,
 * so a later step can overwrite an earlier one.
 */
#include "state/stored_progress.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/prefs/pref_store.hpp"
#include "state/home_startup.hpp"
#include "state/pref_keys.hpp"
#include "state/recent_results.hpp"
#include "tests/frontend/home_screen_fixture.hpp"

namespace manja::state {
namespace {

using prefs::PrefStore;

// A home start on a fresh install: the chat presence manager exists and took its snapshot.
void FreshHomeStart(PrefStore& s, std::string_view weekday) {
    // Must come before the start: taking the snapshot clears the old values from the store, and
    // the start can bring them back only from this copy. The hooks hold a plain pointer to it, so
    // it has to outlive the run.
    const MigrationSnapshot kept = take_migration_snapshot(s);
    HomeStartupHooks hooks;
    hooks.migration = &kept;
    run_home_startup(s, weekday, hooks);
}

TEST(HomeStartup, FreshInstallEndsWithTheFirstRunValues) {
    PrefStore s;
    FreshHomeStart(s, "Tuesday");
    EXPECT_EQ(pref::TOTAL_COIN.get(s), 500);
    for (int m = 1; m <= 2; ++m) {
        EXPECT_EQ(pref::KITE_BUY(1, m).get(s), 1);
        EXPECT_EQ(pref::REEL_BUY(1, m).get(s), 1);
        EXPECT_EQ(pref::Selected_Kite_MODE(m).get(s), 1);
        EXPECT_EQ(pref::Selected_Reel_MODE(m).get(s), 1);
        // stored_in tells an entry that was written from one that is merely absent, which a value
        // read back might not show.
        EXPECT_TRUE(pref::KITE_BUY(2, m).stored_in(s));
        EXPECT_EQ(pref::KITE_BUY(15, m).get(s), 0);
    }
    EXPECT_EQ(pref::LVL_NO.get(s), 1);
    EXPECT_EQ(pref::LVL_COMPLETED.get(s), 1);
    for (const pref::FloatKey* v :
         {&pref::MUSIC_VOLUME, &pref::TAP_SOUND_VOLUME, &pref::SOUND_VOLUME}) {
        EXPECT_FLOAT_EQ(v->get(s), 0.5f) << v->name();
    }
    EXPECT_EQ(pref::TOTAL_SPIN.get(s), 1);
    EXPECT_EQ(pref::ACCEPT_DAY.get(s), "Tuesday");
    EXPECT_EQ(pref::MULTIPLAYER_NEW_Update.get(s), 101);
    EXPECT_EQ(pref::OneTIME_Value_SET.get(s), 100);
    EXPECT_EQ(pref::NEW_UPDATE_OneTIME_Value_SET.get(s), 100);
    EXPECT_EQ(pref::IND_PAK_MODE_SELECT.get(s), 1);
    EXPECT_EQ(pref::FIRST_TIME_SELECT_COUNTRY.get(s), 100);
}

// Coins show the order of steps: 1200 goes into the snapshot, the first run writes 500, and the
// restore puts 1200 back. The completed level goes from 9 to 1 because the update values are
// written after the restore. The name is not among the restored keys, so it ends empty.
TEST(HomeStartup, UpgradedInstallKeepsCoinsAndKitesButRestartsLevels) {
    PrefStore s;
    pref::TOTAL_COIN.set(s, 1200);
    pref::KITE_BUY(4, 2).set(s, 1);
    pref::LVL_COMPLETED.set(s, 9);
    pref::Selected_Kite_MODE(2).set(s, 4);
    pref::MAIN_Player_NAME.set(s, "Old");
    FreshHomeStart(s, "Friday");
    EXPECT_EQ(pref::TOTAL_COIN.get(s), 1200);
    EXPECT_EQ(pref::KITE_BUY(4, 2).get(s), 1);
    EXPECT_EQ(pref::Selected_Kite_MODE(2).get(s), 4);
    EXPECT_EQ(pref::LVL_COMPLETED.get(s), 1) << "the update values run after the restore";
    EXPECT_EQ(pref::MAIN_Player_NAME.get(s), "") << "the migration keeps only its list";
}

TEST(HomeStartup, RestoreWaitsForTheChatManagerAndRunsOnce) {
    PrefStore s;
    pref::TOTAL_COIN.set(s, 900);
    const MigrationSnapshot kept = take_migration_snapshot(s);
    // Without a snapshot in the hooks the restore is skipped: the first-run 500 coins stand and
    // the stage stays at 100, which leaves the migration open for a later start.
    run_home_startup(s, "Monday", {});  // no chat presence manager this time
    EXPECT_EQ(pref::MULTIPLAYER_NEW_Update.get(s), 100);
    EXPECT_EQ(pref::TOTAL_COIN.get(s), 500);
    HomeStartupHooks hooks;
    hooks.migration = &kept;
    // The same snapshot now replaces the 500 with the saved 900 and moves the stage to 101.
    run_home_startup(s, "Monday", hooks);
    EXPECT_EQ(pref::MULTIPLAYER_NEW_Update.get(s), 101);
    EXPECT_EQ(pref::TOTAL_COIN.get(s), 900);
    // A later snapshot attempt finds the stage set and keeps the store.
    take_migration_snapshot(s);
    EXPECT_EQ(pref::TOTAL_COIN.get(s), 900);
}

TEST(HomeStartup, StepsRunInOrderWithTheirFlags) {
    PrefStore s;
    pref::CALL_ADS_AT_HOME.set(s, 1);
    pref::ONLINE_MODE.set(s, 1);
    pref::SOUND.set(s, 1);
    pref::MUSIC.set(s, 1);
    int ads = 0;
    bool nav_saw_online_cleared = false;
    HomeStartupHooks hooks;
    hooks.show_fullscreen_ad = [&] { ++ads; };
    hooks.act_on_navigation_flags = [&] {
        // Both halves matter: online mode is already cleared when this hook runs, while the sound
        // switch still holds 1 and is reset only afterwards.
        nav_saw_online_cleared = pref::ONLINE_MODE.get(s) == 0 && pref::SOUND.get(s) == 1;
    };
    run_home_startup(s, "Sunday", hooks);
    EXPECT_EQ(ads, 1);
    EXPECT_EQ(pref::CALL_ADS_AT_HOME.get(s), 0);
    EXPECT_TRUE(nav_saw_online_cleared);
    EXPECT_EQ(pref::SOUND.get(s), 0);
    EXPECT_EQ(pref::MUSIC.get(s), 0);
    EXPECT_EQ(pref::RATE_REWARD_ONETIME.get(s), 100);
    run_home_startup(s, "Sunday", hooks);
    EXPECT_EQ(ads, 1);
}

TEST(DayRollover, WeekdayNamesDriveDailyAndWeeklyScores) {
    struct Case {
        const char* last_day;
        const char* today;
        bool rolls;
        int weekly_after, temp_after;
    };
    const Case cases[] = {
        {"Sunday", "Monday", true, 0, 0},       // a new week zeroes both weekly keys
        {"Monday", "Tuesday", true, 30, 30},    // the week so far is carried into the temp key
        {"Tuesday", "Tuesday", false, 30, 12},  // same name, even a week later: nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today);
        PrefStore s;
        pref::ACCEPT_DAY.set(s, c.last_day);
        // The scores fit together as record_session_score leaves them: 12 from earlier days plus
        // today's 18 make the week's 30. Carrying 30 into the temp key therefore adds the finished
        // day to the base for the next one.
        pref::WEEKLY_HighScore.set(s, 30);
        pref::TEMP_WEEKLY_HighScore.set(s, 12);
        pref::DAILY_HighScore.set(s, 18);
        pref::TOTAL_SPIN.set(s, 4);
        EXPECT_EQ(day_rollover(s, c.today), c.rolls);
        EXPECT_EQ(pref::WEEKLY_HighScore.get(s), c.weekly_after);
        EXPECT_EQ(pref::TEMP_WEEKLY_HighScore.get(s), c.temp_after);
        EXPECT_EQ(pref::DAILY_HighScore.get(s), c.rolls ? 0 : 18);
        EXPECT_EQ(pref::TOTAL_SPIN.get(s), c.rolls ? 1 : 4) << "spins are reset, not added";
    }
}

TEST(ProgressReset, LosesPurchasesAndProgressButKeepsIdentity) {
    PrefStore s;
    FreshHomeStart(s, "Monday");
    pref::TOTAL_COIN.set(s, 4000);
    pref::KITE_BUY(7, 1).set(s, 1);
    pref::Selected_Reel_MODE(2).set(s, 3);
    pref::LVL_COMPLETED.set(s, 8);
    pref::FREECOIN_ENABLE_TIME_2.set(s, 1200.0f);
    pref::MAIN_Player_NAME.set(s, "Asha");
    pref::SELECTED_LANGUAGE.set(s, 1);
    // The callback samples the coins in the middle of the reset. The -1 would remain if it were
    // never called, and 500 would mean the coins had been reset too early.
    int coins_when_levels_refreshed = -1;
    reset_all_progress(s, [&] { coins_when_levels_refreshed = pref::TOTAL_COIN.get(s); });
    EXPECT_EQ(coins_when_levels_refreshed, 4000) << "coins are reset last";
    EXPECT_EQ(pref::TOTAL_COIN.get(s), 500);
    EXPECT_EQ(pref::KITE_BUY(7, 1).get(s), 0);
    EXPECT_EQ(pref::KITE_BUY(1, 2).get(s), 1);
    EXPECT_EQ(pref::Selected_Reel_MODE(2).get(s), 1);
    EXPECT_EQ(pref::LVL_COMPLETED.get(s), 1);
    EXPECT_FLOAT_EQ(pref::FREECOIN_ENABLE_TIME_2.get(s), 0.0f);
    EXPECT_EQ(pref::MAIN_Player_NAME.get(s), "Asha");
    EXPECT_EQ(pref::SELECTED_LANGUAGE.get(s), 1);
}

// The weekly score is the temp key plus today's best, not a running sum: 20 + 5 gives 25, and a
// later 7 gives 20 + 7 = 27 rather than 32. The all-time best only rises, so 7 leaves the 40
// alone.
TEST(SessionScore, DailyWeeklyAndBestFollowTheRule) {
    PrefStore s;
    pref::TEMP_WEEKLY_HighScore.set(s, 20);
    record_session_score(s, 5);
    EXPECT_EQ(pref::DAILY_HighScore.get(s), 5);
    EXPECT_EQ(pref::WEEKLY_HighScore.get(s), 25);
    EXPECT_EQ(pref::Mode_1_HighScore.get(s), 5);
    record_session_score(s, 3);  // below today's best: nothing changes
    EXPECT_EQ(pref::WEEKLY_HighScore.get(s), 25);
    EXPECT_EQ(pref::Mode_1_HighScore.get(s), 5);
    pref::Mode_1_HighScore.set(s, 40);
    record_session_score(s, 7);
    EXPECT_EQ(pref::WEEKLY_HighScore.get(s), 27);
    EXPECT_EQ(pref::Mode_1_HighScore.get(s), 40);
}

TEST(RecentResultsWindow, SlidesOverTheLastFive) {
    PrefStore s;
    const int results[] = {1, 2, 2, 1, 1};
    // A new RecentResults is built for each save, so the position in the window has to come from
    // the stored keys and not from the object.
    for (int r : results) RecentResults(s).save(s, r);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(pref::MATCH_RESULT(k).get(s), results[k - 1]);
    RecentResults(s).save(s, 2);  // a sixth drops the oldest
    const int expected[] = {2, 2, 1, 1, 2};
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(pref::MATCH_RESULT(k).get(s), expected[k - 1]) << k;
    EXPECT_FALSE(pref::MATCH_RESULT(6).stored_in(s));
}

// The store steps as the home scene runs them, on a preference file written by another hand.
class HomeStartOnAStoredFile : public frontend::testing::HomeScreenTest {
  protected:
    HomeStartOnAStoredFile()
        : dir_(std::filesystem::temp_directory_path() /
               ("manja-home-start-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::create_directories(dir_);
    }
    ~HomeStartOnAStoredFile() override { std::filesystem::remove_all(dir_); }

    // Frames the entries with the header and the closing line, so each entry must bring its own
    // newline. The temporary stream closes before the store opens the file. Call this before
    // Load(), which runs the home scene on prefs_.
    void OpenFile(const std::string& entries) {
        const std::filesystem::path file = dir_ / "prefs.txt";
        std::ofstream(file) << "manja-prefs 1\n" << entries << "end\n";
        prefs_ = PrefStore::open(file);
    }

    std::filesystem::path dir_;
};

TEST_F(HomeStartOnAStoredFile, AFirstRunMarkerOfAnotherTypeKeepsThePlayersProgress) {
    struct Case {
        const char* name;
        const char* marker;  // how "OneTIME_Value_SET" is stored
    };
    const Case cases[] = {
        {"as text", "\"OneTIME_Value_SET\" string \"100\"\n"},
        {"as a float", "\"OneTIME_Value_SET\" float 100\n"},
        {"as text that says no number", "\"OneTIME_Value_SET\" string \"done\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Apart from the marker's type this is a finished install, with the migration stage at 101
        // and the update marker at 100. If the marker counted as unset, the first run would put
        // 500 over the 12345 coins and send the level back to 1. Each round rewrites the file and
        // reopens the store, so no case sees values from the one before.
        OpenFile(std::string(c.marker) +
                 "\"KITE_4_MODE_1_BUY\" int 1\n"
                 "\"LVL_COMPLETED\" int 6\n"
                 "\"MULTIPLAYER_NEW_Update\" string \"101\"\n"
                 "\"NEW_UPDATE_OneTIME_Value_SET\" int 100\n"
                 "\"Selected_Kite_MODE_1\" int 4\n"
                 "\"TOTAL_COIN\" string \"12345\"\n");
        Load();
        EXPECT_EQ(Int(pref::TOTAL_COIN), 12345) << "the coins stored as text are read as they say";
        EXPECT_EQ(Int(pref::LVL_COMPLETED), 6);
        EXPECT_EQ(Int(pref::Selected_Kite_MODE(1)), 4);
        EXPECT_EQ(pref::KITE_BUY(4, 1).get(prefs_), 1)
            << "the migration did not erase the purchases";
        EXPECT_NE(Text("TotalCoin_TXT").find("12345"), std::string::npos) << Text("TotalCoin_TXT");
    }
}

// The counterpart of the test above: text that reads as zero counts as not yet run, while text
// such as "done" counts as run. The stage of 101 keeps the migration out, so the 500 coins come
// from the first run alone.
TEST_F(HomeStartOnAStoredFile, AMarkerThatSaysZeroStillRunsTheFirstRun) {
    OpenFile("\"MULTIPLAYER_NEW_Update\" int 101\n\"OneTIME_Value_SET\" string \"0\"\n");
    Load();
    EXPECT_EQ(Int(pref::TOTAL_COIN), 500);
    EXPECT_EQ(Int(pref::OneTIME_Value_SET), 100);
    EXPECT_EQ(prefs_.type_of("OneTIME_Value_SET"), prefs::PrefType::Int) << "written back as int";
}

}  // namespace
}  // namespace manja::state
