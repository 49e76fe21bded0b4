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
    const MigrationSnapshot kept = take_migration_snapshot(s);
    HomeStartupHooks hooks;
    hooks.migration = &kept;
    run_home_startup(s, weekday, hooks);
}

TEST(HomeStartup, FreshInstallEndsWithTheFirstRunValues) {
    PrefStore s;
    FreshHomeStart(s, "Tuesday");
    EXPECT_EQ(s.get_int("TOTAL_COIN"), 500);
    for (int m = 1; m <= 2; ++m) {
        EXPECT_EQ(s.get_int(kite_buy_key(1, m)), 1);
        EXPECT_EQ(s.get_int(reel_buy_key(1, m)), 1);
        EXPECT_EQ(s.get_int(selected_kite_key(m)), 1);
        EXPECT_EQ(s.get_int(selected_reel_key(m)), 1);
        EXPECT_TRUE(s.has_key(kite_buy_key(2, m)));
        EXPECT_EQ(s.get_int(kite_buy_key(15, m)), 0);
    }
    EXPECT_EQ(s.get_int("LVL_NO"), 1);
    EXPECT_EQ(s.get_int("LVL_COMPLETED"), 1);
    for (const char* v : {"MUSIC_VOLUME", "TAP_SOUND_VOLUME", "SOUND_VOLUME"}) {
        EXPECT_FLOAT_EQ(s.get_float(v), 0.5f) << v;
    }
    EXPECT_EQ(s.get_int("TOTAL_SPIN"), 1);
    EXPECT_EQ(s.get_string("ACCEPT_DAY"), "Tuesday");
    EXPECT_EQ(s.get_int("MULTIPLAYER_NEW_Update"), 101);
    EXPECT_EQ(s.get_int("OneTIME_Value_SET"), 100);
    EXPECT_EQ(s.get_int("NEW_UPDATE_OneTIME_Value_SET"), 100);
    EXPECT_EQ(s.get_int("IND_PAK_MODE_SELECT"), 1);
    EXPECT_EQ(s.get_int("FIRST_TIME_SELECT_COUNTRY"), 100);
}

TEST(HomeStartup, UpgradedInstallKeepsCoinsAndKitesButRestartsLevels) {
    PrefStore s;
    s.set_int("TOTAL_COIN", 1200);
    s.set_int(kite_buy_key(4, 2), 1);
    s.set_int("LVL_COMPLETED", 9);
    s.set_int("Selected_Kite_MODE_2", 4);
    s.set_string("MAIN_Player_NAME", "Old");
    FreshHomeStart(s, "Friday");
    EXPECT_EQ(s.get_int("TOTAL_COIN"), 1200);
    EXPECT_EQ(s.get_int(kite_buy_key(4, 2)), 1);
    EXPECT_EQ(s.get_int("Selected_Kite_MODE_2"), 4);
    EXPECT_EQ(s.get_int("LVL_COMPLETED"), 1) << "the update values run after the restore";
    EXPECT_EQ(s.get_string("MAIN_Player_NAME"), "") << "the migration keeps only its list";
}

TEST(HomeStartup, RestoreWaitsForTheChatManagerAndRunsOnce) {
    PrefStore s;
    s.set_int("TOTAL_COIN", 900);
    const MigrationSnapshot kept = take_migration_snapshot(s);
    run_home_startup(s, "Monday", {});  // no chat presence manager this time
    EXPECT_EQ(s.get_int("MULTIPLAYER_NEW_Update"), 100);
    EXPECT_EQ(s.get_int("TOTAL_COIN"), 500);
    HomeStartupHooks hooks;
    hooks.migration = &kept;
    run_home_startup(s, "Monday", hooks);
    EXPECT_EQ(s.get_int("MULTIPLAYER_NEW_Update"), 101);
    EXPECT_EQ(s.get_int("TOTAL_COIN"), 900);
    // A later snapshot attempt finds the stage set and keeps the store.
    take_migration_snapshot(s);
    EXPECT_EQ(s.get_int("TOTAL_COIN"), 900);
}

TEST(HomeStartup, StepsRunInOrderWithTheirFlags) {
    PrefStore s;
    s.set_int("CALL_ADS_AT_HOME", 1);
    s.set_int("ONLINE_MODE", 1);
    s.set_int("SOUND", 1);
    s.set_int("MUSIC", 1);
    int ads = 0;
    bool nav_saw_online_cleared = false;
    HomeStartupHooks hooks;
    hooks.show_fullscreen_ad = [&] { ++ads; };
    hooks.act_on_navigation_flags = [&] {
        nav_saw_online_cleared = s.get_int("ONLINE_MODE") == 0 && s.get_int("SOUND") == 1;
    };
    run_home_startup(s, "Sunday", hooks);
    EXPECT_EQ(ads, 1);
    EXPECT_EQ(s.get_int("CALL_ADS_AT_HOME"), 0);
    EXPECT_TRUE(nav_saw_online_cleared);
    EXPECT_EQ(s.get_int("SOUND"), 0);
    EXPECT_EQ(s.get_int("MUSIC"), 0);
    EXPECT_EQ(s.get_int("RATE_REWARD_ONETIME"), 100);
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
        s.set_string("ACCEPT_DAY", c.last_day);
        s.set_int("WEEKLY_HighScore", 30);
        s.set_int("TEMP_WEEKLY_HighScore", 12);
        s.set_int("DAILY_HighScore", 18);
        s.set_int("TOTAL_SPIN", 4);
        EXPECT_EQ(day_rollover(s, c.today), c.rolls);
        EXPECT_EQ(s.get_int("WEEKLY_HighScore"), c.weekly_after);
        EXPECT_EQ(s.get_int("TEMP_WEEKLY_HighScore"), c.temp_after);
        EXPECT_EQ(s.get_int("DAILY_HighScore"), c.rolls ? 0 : 18);
        EXPECT_EQ(s.get_int("TOTAL_SPIN"), c.rolls ? 1 : 4) << "spins are reset, not added";
    }
}

TEST(ProgressReset, LosesPurchasesAndProgressButKeepsIdentity) {
    PrefStore s;
    FreshHomeStart(s, "Monday");
    s.set_int("TOTAL_COIN", 4000);
    s.set_int(kite_buy_key(7, 1), 1);
    s.set_int("Selected_Reel_MODE_2", 3);
    s.set_int("LVL_COMPLETED", 8);
    s.set_float("FREECOIN_ENABLE_TIME_2", 1200.0f);
    s.set_string("MAIN_Player_NAME", "Asha");
    s.set_int("SELECTED_LANGUAGE", 1);
    int coins_when_levels_refreshed = -1;
    reset_all_progress(s, [&] { coins_when_levels_refreshed = s.get_int("TOTAL_COIN"); });
    EXPECT_EQ(coins_when_levels_refreshed, 4000) << "coins are reset last";
    EXPECT_EQ(s.get_int("TOTAL_COIN"), 500);
    EXPECT_EQ(s.get_int(kite_buy_key(7, 1)), 0);
    EXPECT_EQ(s.get_int(kite_buy_key(1, 2)), 1);
    EXPECT_EQ(s.get_int("Selected_Reel_MODE_2"), 1);
    EXPECT_EQ(s.get_int("LVL_COMPLETED"), 1);
    EXPECT_FLOAT_EQ(s.get_float("FREECOIN_ENABLE_TIME_2"), 0.0f);
    EXPECT_EQ(s.get_string("MAIN_Player_NAME"), "Asha");
    EXPECT_EQ(s.get_int("SELECTED_LANGUAGE"), 1);
}

TEST(SessionScore, DailyWeeklyAndBestFollowTheRule) {
    PrefStore s;
    s.set_int("TEMP_WEEKLY_HighScore", 20);
    record_session_score(s, 5);
    EXPECT_EQ(s.get_int("DAILY_HighScore"), 5);
    EXPECT_EQ(s.get_int("WEEKLY_HighScore"), 25);
    EXPECT_EQ(s.get_int("Mode_1_HighScore"), 5);
    record_session_score(s, 3);  // below today's best: nothing changes
    EXPECT_EQ(s.get_int("WEEKLY_HighScore"), 25);
    EXPECT_EQ(s.get_int("Mode_1_HighScore"), 5);
    s.set_int("Mode_1_HighScore", 40);
    record_session_score(s, 7);
    EXPECT_EQ(s.get_int("WEEKLY_HighScore"), 27);
    EXPECT_EQ(s.get_int("Mode_1_HighScore"), 40);
}

TEST(RecentResultsWindow, SlidesOverTheLastFive) {
    PrefStore s;
    const int results[] = {1, 2, 2, 1, 1};
    for (int r : results) RecentResults(s).save(s, r);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(s.get_int(match_result_key(k)), results[k - 1]);
    RecentResults(s).save(s, 2);  // a sixth drops the oldest
    const int expected[] = {2, 2, 1, 1, 2};
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(s.get_int(match_result_key(k)), expected[k - 1]) << k;
    EXPECT_FALSE(s.has_key(match_result_key(6)));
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
        OpenFile(std::string(c.marker) +
                 "\"KITE_4_MODE_1_BUY\" int 1\n"
                 "\"LVL_COMPLETED\" int 6\n"
                 "\"MULTIPLAYER_NEW_Update\" string \"101\"\n"
                 "\"NEW_UPDATE_OneTIME_Value_SET\" int 100\n"
                 "\"Selected_Kite_MODE_1\" int 4\n"
                 "\"TOTAL_COIN\" string \"12345\"\n");
        Load();
        EXPECT_EQ(Int("TOTAL_COIN"), 12345) << "the coins stored as text are read as they say";
        EXPECT_EQ(Int("LVL_COMPLETED"), 6);
        EXPECT_EQ(Int("Selected_Kite_MODE_1"), 4);
        EXPECT_EQ(prefs_.get_int(kite_buy_key(4, 1)), 1)
            << "the migration did not erase the purchases";
        EXPECT_NE(Text("TotalCoin_TXT").find("12345"), std::string::npos) << Text("TotalCoin_TXT");
    }
}

TEST_F(HomeStartOnAStoredFile, AMarkerThatSaysZeroStillRunsTheFirstRun) {
    OpenFile("\"MULTIPLAYER_NEW_Update\" int 101\n\"OneTIME_Value_SET\" string \"0\"\n");
    Load();
    EXPECT_EQ(Int("TOTAL_COIN"), 500);
    EXPECT_EQ(Int("OneTIME_Value_SET"), 100);
    EXPECT_EQ(prefs_.type_of("OneTIME_Value_SET"), prefs::PrefType::Int) << "written back as int";
}

}  // namespace
}  // namespace manja::state
