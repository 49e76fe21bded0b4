// The play-scene controller in the real "PlayArea" scene: level rules, the clock, lives and the
// respawn countdown, the two end sequences with coins, unlocks and high scores, leaving, the
// rate prompt and the revive.
#include <algorithm>
#include <string>
#include <vector>

#include "match/level_table.hpp"
#include "match/playarea.hpp"
#include "match/stand_in_ads.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "state/pref_keys.hpp"
#include "tests/kite/play_area_fixture.hpp"

namespace manja::match {
namespace {

using kite::Player_Camera;
using kite::testing::kLevelsMode;
using kite::testing::kOfflineRoom;
using kite::testing::kQuickMode;
using kite::testing::PlayKind;

class PlayareaTest : public kite::testing::PlayAreaTest {
  protected:
    PlayareaTest() {
        // Keeps the objective dialog on screen after loading, so that the tests see it and close
        // it themselves.
        skip_level_info_ = false;
        // A player who has seen the first play's tutorial; its own tests clear this.
        pref::FirstTime_Tutorial_Open.set(prefs_, 100);
        // An empty scene, so leaving the play area ends here and the log shows where the game
        // went. The log also takes in the play scene's own load, which is why tests clear it
        // before the step they check.
        world_.scenes().register_scene("Loading", [](World&) {});
        world_.scenes().scene_loaded().subscribe(
            [this](const std::string& name) { loaded_.push_back(name); });
    }

    // Loads level `n` and waits for its rules to be set; the info dialog is still up.
    void LoadLevel(int n) {
        // Set before the load, because the scene takes its rules from this key as it comes up.
        pref::LVL_NO.set(prefs_, n);
        Load(kLevelsMode);
        Seconds(0.2);
    }
    void LoadLevelAndPlay(int n) {
        LoadLevel(n);
        Click("Info_OK_BT");
        Frames(1);
    }

    Playarea& PA() { return *Playarea::Instance; }
    StandInAds& Ads() { return *StandInAds::instance; }
    // Asks about the whole hierarchy, so an object that is active under a hidden parent counts as
    // hidden.
    bool Showing(const std::string& name) { return Object(name).active_in_hierarchy(); }
    // Searches every request since the scene loaded, so a true answer says that the advert was
    // asked for at some time, not just now.
    bool AdvertAsked(int placement) {
        const auto& a = Ads().interstitials;
        return std::find(a.begin(), a.end(), placement) != a.end();
    }
    // The player's kite cut by a computer kite, as the cut detection reports it.
    void LoseKite() {
        // Only raises the flag; the controller acts on it during the frame that follows, taking a
        // life or ending the game.
        Playarea::CHK_GameOver = 1;
        Frames(1);
    }

    std::vector<std::string> loaded_;
};

// Level rules ---------------------------------------------------------------------------------

struct LevelCase {
    int level;
    float time;
    int target;
    int lives;
};

class LevelRulesTest : public PlayareaTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelRulesTest, TheSceneTakesTimeTargetAndLivesFromTheTable) {
    const LevelCase& c = GetParam();
    LoadLevel(c.level);
    // Still the full time although 0.2 s have passed, because the objective dialog holds the
    // clock.
    EXPECT_FLOAT_EQ(Playarea::timeLeft, c.time);
    EXPECT_EQ(Player_Camera::Kite_LVL_Target, c.target);
    EXPECT_EQ(PA().LVL_MODE_KITE_LIFE, c.lives);
    EXPECT_TRUE(Showing("Info_Can"));
    EXPECT_TRUE(Showing("Timer_Obj_For_LVL"));
    EXPECT_TRUE(Showing("KiteLife_Obj_For_LVL"));
    EXPECT_EQ(Text("LVL_NO_TXT"), "LEVEL - " + std::to_string(c.level));
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 1);
    EXPECT_EQ(Playarea::CHK_PauseALERT_OPEN, 1);
    EXPECT_TRUE(AdvertAsked(6));
}

// Levels 0 and 16 lie outside the table of fifteen and both get the fallback row of 130 s, 3 kites
// and 1 life.
INSTANTIATE_TEST_SUITE_P(Levels, LevelRulesTest,
                         ::testing::Values(LevelCase{1, 300, 1, 1}, LevelCase{4, 50, 2, 1},
                                           LevelCase{8, 90, 4, 2}, LevelCase{15, 140, 7, 3},
                                           LevelCase{0, 130, 3, 1}, LevelCase{16, 130, 3, 1}));

// Levels go in pairs from 4 on: the second of a pair has the same target and lives and is harder
// only through its shorter time. Stopping below kLevelCount keeps n + 1 inside the table.
TEST(LevelTable, EvenLevelsFromFourGiveMoreTimeThanTheNextOdd) {
    for (int n = 4; n < kLevelCount; n += 2) {
        EXPECT_GT(level_rules(n).time_limit, level_rules(n + 1).time_limit) << n;
        EXPECT_EQ(level_rules(n).cut_target, level_rules(n + 1).cut_target) << n;
        EXPECT_EQ(level_rules(n).lives, level_rules(n + 1).lives) << n;
    }
}

TEST_F(PlayareaTest, QuickModeHasNoClockAndAsksForItsAdvert) {
    Load(kQuickMode);
    Seconds(1);
    // One second has passed and the value has not moved, so the clock is not merely hidden in this
    // mode.
    EXPECT_FLOAT_EQ(Playarea::timeLeft, 130);
    EXPECT_FALSE(Showing("Timer_Obj_For_LVL"));
    EXPECT_FALSE(Showing("Info_Can"));
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 0);
    EXPECT_TRUE(AdvertAsked(2));
    // One tip shows, chosen at random.
    int tips = 0;
    for (int j = 1; j <= 3; ++j) tips += Showing("QuickMode_LVL_Obj_" + std::to_string(j));
    EXPECT_EQ(tips, 1);
}

// The first play ------------------------------------------------------------------------------

TEST_F(PlayareaTest, TheFirstPlayShowsTheTutorialThenTheObjective) {
    // Undoes the fixture's 100, so this player counts as new.
    pref::FirstTime_Tutorial_Open.set(prefs_, 0);
    LoadLevel(1);
    EXPECT_TRUE(Showing("Tutorial_Obj"));
    EXPECT_FALSE(Showing("Info_Can"));
    // Still the objective's state: the clock waits and the kite ignores its controls.
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 1);
    Seconds(1);
    // The clock still has level 1's full 300 s after a second behind the tutorial; it starts only
    // once the objective is closed too.
    EXPECT_FLOAT_EQ(Playarea::timeLeft, 300);

    Click("Tutorial_Close_BT");
    Frames(1);
    EXPECT_FALSE(Showing("Tutorial_Obj"));
    EXPECT_TRUE(Showing("Info_Can"));
    Click("Info_OK_BT");
    Seconds(1);
    EXPECT_LT(Playarea::timeLeft, 300);
    EXPECT_EQ(pref::FirstTime_Tutorial_Open.get(prefs_), 100);
}

TEST_F(PlayareaTest, TheTutorialAloneOpensQuickModeAndNoObjectiveFollowsIt) {
    pref::FirstTime_Tutorial_Open.set(prefs_, 0);
    Load(kQuickMode);
    EXPECT_TRUE(Showing("Tutorial_Obj"));
    Click("Tutorial_Close_BT");
    Frames(1);
    EXPECT_FALSE(Showing("Tutorial_Obj"));
    EXPECT_FALSE(Showing("Info_Can"));
    // Quick mode has no objective to show next, so closing the tutorial must itself clear the flag
    // that holds the game.
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 0);
}

TEST_F(PlayareaTest, AnObjectiveDismissedBehindTheTutorialDoesNotComeBack) {
    pref::FirstTime_Tutorial_Open.set(prefs_, 0);
    LoadLevel(2);
    // Called directly because the dialog is not on screen and has no button to press. Closing the
    // tutorial must then notice that the objective is already done with and let play begin.
    PA().BT_Info_Dialog_OK();  // as the driver or an older caller may
    Click("Tutorial_Close_BT");
    Frames(1);
    EXPECT_FALSE(Showing("Info_Can"));
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 0);
}

TEST_F(PlayareaTest, ARestartedLevelShowsItsOwnObjectiveFromItsFirstFrame) {
    // The loading scene, reduced to its routing: back to the play scene the keys name.
    world_.scenes().register_scene("Loading", [](World& w) { w.scenes().load("PlayArea"); });
    LoadLevelAndPlay(1);
    LoseKite();
    Seconds(3.2);
    ASSERT_TRUE(Showing("LVL_Failed_Can_QuickMode"));
    Click("Failed_Restart_BT");
    // Every frame from the one the objective first shows, it shows level 1's rules; the
    // fallback row (3 kites in 02:10) must never flash up while the set-up waits.
    int frames_shown = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // While the scenes change there may be no dialog at all, so its existence is asked first
        // and such frames are passed over.
        if (!Exists("Info_Can") || !Showing("Info_Can")) continue;
        ++frames_shown;
        EXPECT_EQ(Text("Kite_Target_Info"), "1 <size=40>KITE CUT</size>") << "frame " << i;
        EXPECT_EQ(Text("Time_Target_Info"), "05:00 <size=60>min</size>") << "frame " << i;
    }
    // Without this the loop would also pass if the dialog never appeared. At most nine of the
    // thirty frames may go by without it.
    EXPECT_GT(frames_shown, 20);
    EXPECT_EQ(Player_Camera::Kite_LVL_Target, 1);
    EXPECT_FLOAT_EQ(Playarea::timeLeft, 300);
}

// The clock -----------------------------------------------------------------------------------

TEST_F(PlayareaTest, TheLevelClockStandsStillWhileADialogShows) {
    // Level 8 has two lives, which the last part needs: a cut must start the countdown and not end
    // the game.
    LoadLevel(8);
    EXPECT_EQ(Text("Timer_TXT"), "01:30");
    Seconds(1);
    EXPECT_FLOAT_EQ(Playarea::timeLeft, 90);  // info dialog

    Click("Info_OK_BT");
    Seconds(1.3);
    EXPECT_NEAR(Playarea::timeLeft, 88.7, 0.05);
    EXPECT_EQ(Text("Timer_TXT"), "01:29");  // 28.7 s shown rounded

    Click("Pause_BT");
    const float paused_at = Playarea::timeLeft;
    Seconds(1);
    EXPECT_FLOAT_EQ(Playarea::timeLeft, paused_at);
    Click("Resume_BT");
    Seconds(1);
    EXPECT_NEAR(Playarea::timeLeft, paused_at - 1, 0.05);

    LoseKite();  // two lives: the countdown
    const float cut_at = Playarea::timeLeft;
    // The countdown lasts four seconds. After two the clock still stands; 2.2 more make 4.2, and
    // it runs again.
    Seconds(2);
    EXPECT_FLOAT_EQ(Playarea::timeLeft, cut_at);
    Seconds(2.2);
    EXPECT_LT(Playarea::timeLeft, cut_at);  // flying again
    // timeCount is the time used up, so together with timeLeft it makes the level's 90 s.
    EXPECT_NEAR(Playarea::timeCount, 90 - Playarea::timeLeft, 0.05);
}

// 239.6 s is 3 minutes and 59.6 seconds. Rounding the seconds alone would give 03:60, so the
// rounding has to carry into the minutes and show 04:00.
TEST_F(PlayareaTest, TheClockNeverReadsSixtySeconds) {
    LoadLevelAndPlay(1);
    // One frame brings the clock to 239.6 s, which is four minutes once rounded.
    Playarea::timeLeft = 239.6f + static_cast<float>(kFrame);
    Frames(1);
    EXPECT_NEAR(Playarea::timeLeft, 239.6f, 1e-3);
    EXPECT_EQ(Text("Timer_TXT"), "04:00");

    // The same carry from zero minutes: 59.5 rounds to 60 and must read 01:00.
    Playarea::timeLeft = 59.5f + static_cast<float>(kFrame);
    Frames(1);
    EXPECT_EQ(Text("Timer_TXT"), "01:00");

    // The objective dialog's clock follows the same rule.
    Playarea::timeLeft = 239.6f;
    // The pause holds the clock at 239.6 while the dialog, switched on by hand, writes its text.
    Click("Pause_BT");
    Object("Info_Can").set_active(true);
    Frames(1);
    EXPECT_EQ(Text("Time_Target_Info"), "04:00 <size=60>min</size>");
}

TEST_F(PlayareaTest, TheOfflineRoomClockRunsThroughPauseAndCountdown) {
    Load(kOfflineRoom);
    EXPECT_TRUE(Showing("Timer_Obj_For_LVL"));
    EXPECT_EQ(PA().LVL_MODE_KITE_LIFE, 100);
    Click("Pause_BT");
    // Unlike in a level, pausing here leaves the flag that stops the clock at 0, so the shared
    // match time keeps running.
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 0);
    const float t0 = Playarea::timeLeft;
    Seconds(1);
    EXPECT_NEAR(Playarea::timeLeft, t0 - 1, 0.05);
    Click("Resume_BT");
    LoseKite();
    // A lost kite costs one of the 100 lives and gives the opponent a point, and the clock goes on
    // through the wait for the next kite.
    EXPECT_EQ(PA().LVL_MODE_KITE_LIFE, 99);
    EXPECT_EQ(Player_Camera::Offline_AI_score, 1);
    EXPECT_TRUE(Showing("Respawning_Wait_Dialog"));
    const float t1 = Playarea::timeLeft;
    Seconds(2);
    EXPECT_NEAR(Playarea::timeLeft, t1 - 2, 0.05);
}

TEST_F(PlayareaTest, TimeRunningOutEndsTheLevelWithGameOver) {
    LoadLevelAndPlay(5);
    // 0.05 s is gone within a few frames. The text must stop at 00:00 and not go below it.
    Playarea::timeLeft = 0.05f;
    Frames(5);
    EXPECT_EQ(Text("Timer_TXT"), "00:00");
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 1);
    EXPECT_FALSE(Showing("Playarea_Can"));
    Seconds(3.2);
    EXPECT_TRUE(Showing("LVL_Failed_Can_QuickMode"));
}

// Lives and the respawn countdown -------------------------------------------------------------

TEST_F(PlayareaTest, ACutWithLivesLeftCostsALifeAndCountsDownFromFour) {
    // Level 12 gives three lives, so the first cut leads to the countdown.
    LoadLevelAndPlay(12);
    EXPECT_EQ(Text("Kite_Life_TXT"), "3 KITE REMAINING");
    LoseKite();
    EXPECT_EQ(PA().LVL_MODE_KITE_LIFE, 2);
    EXPECT_EQ(Player_Camera::Offline_AI_score, 1);
    EXPECT_TRUE(Showing("Respawning_Wait_Dialog"));
    std::vector<std::string> shown;
    for (int i = 0; i < 5 * 60 && Showing("Respawning_Wait_Dialog"); ++i) {
        const std::string t = Text("Respawning_info_TXT");
        // Keeps a text only when it differs from the last one, so the hundreds of frames shrink to
        // the order of the messages. The loop ends when the dialog closes, or after 300 frames if
        // it never does.
        if (shown.empty() || shown.back() != t) shown.push_back(t);
        Frames(1);
    }
    const std::vector<std::string> expected = {
        "<size=50>RE-FLYING IN</size> 4 SECONDS", "<size=50>RE-FLYING IN</size> 3 SECONDS",
        "<size=50>RE-FLYING IN</size> 2 SECONDS", "<size=50>RE-FLYING IN</size> 1 SECONDS"};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Playarea::CHK_GameOver, 0);
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 0);
    EXPECT_FLOAT_EQ(Player_Camera::Health, 100);
    EXPECT_EQ(Text("Kite_Life_TXT"), "2 KITE REMAINING");
    EXPECT_FALSE(Showing("LVL_Failed_Can_QuickMode"));
}

TEST_F(PlayareaTest, TheCountdownSpeaksPortuguese) {
    // Language 1 is Portuguese and is set before the load, so the lives text and the countdown
    // both use it.
    pref::SELECTED_LANGUAGE.set(prefs_, 1);
    LoadLevelAndPlay(8);
    EXPECT_EQ(Text("Kite_Life_TXT"), "2 PIPA RESTANTE");
    LoseKite();
    EXPECT_EQ(Text("Respawning_info_TXT"), "<size=50>REVOOOO IN</size> 4 SEGUNDOS");
}

TEST_F(PlayareaTest, ResumingAPauseOverTheCountdownDoesNotCostASecondLife) {
    LoadLevelAndPlay(12);
    LoseKite();
    Click("Pause_BT");
    Click("Resume_BT");
    Frames(3);
    EXPECT_EQ(PA().LVL_MODE_KITE_LIFE, 2);
    // Closing a pause normally clears this flag. Over a running countdown it has to stay 1, or the
    // cut would be taken up again and cost another life.
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 1);
    Seconds(4.2);
    EXPECT_EQ(PA().LVL_MODE_KITE_LIFE, 2);
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 0);
}

// Game over -----------------------------------------------------------------------------------

TEST_F(PlayareaTest, LevelOneEndsAtTheFirstCutWithoutAFullScreenAdvert) {
    // Level 1 has a single life, so the first cut is already the end and no countdown may show.
    LoadLevelAndPlay(1);
    LoseKite();
    EXPECT_FALSE(Showing("Playarea_Can"));
    EXPECT_FALSE(Showing("Joystic_Can"));
    EXPECT_FALSE(Showing("Respawning_Wait_Dialog"));
    Seconds(3.2);
    EXPECT_TRUE(Showing("LVL_Failed_Can_QuickMode"));
    // Makes 8.2 s since the cut, well past the five at which later levels ask for the advert.
    Seconds(5);
    EXPECT_FALSE(AdvertAsked(5));
    EXPECT_FALSE(Showing("LVL_Complete_Can"));
}

TEST_F(PlayareaTest, LaterLevelsAskForTheAdvertAtGameOver) {
    LoadLevelAndPlay(2);
    LoseKite();
    // The two waits lie on either side of five seconds: nothing has been asked at 4.9, and the
    // request is there at 5.1.
    Seconds(4.9);
    EXPECT_FALSE(AdvertAsked(5));  // 1 + 2 + 0.5 + 1.5 s after the cut
    Seconds(0.2);
    EXPECT_TRUE(AdvertAsked(5));
}

struct ScoreCase {
    const char* name;
    int cuts;
    // temp_weekly is the week's score without today; today's best is added to it to make the
    // weekly score.
    int best, daily, temp_weekly;
    int want_best, want_daily, want_weekly;
};

class GameOverScoreTest : public PlayareaTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(GameOverScoreTest, PaysTenCoinsPerCutAndKeepsTheBestScores) {
    const ScoreCase& c = GetParam();
    pref::TOTAL_COIN.set(prefs_, 500);
    pref::Mode_1_HighScore.set(prefs_, c.best);
    pref::DAILY_HighScore.set(prefs_, c.daily);
    pref::TEMP_WEEKLY_HighScore.set(prefs_, c.temp_weekly);
    // Starts the weekly score in step with its two parts. In NewBestEverywhere today's best goes
    // from 2 to 4, so the week goes from 12 to 10 + 4 = 14. In BelowTodaysBest today stays at 5
    // and the week at 15.
    pref::WEEKLY_HighScore.set(prefs_, c.temp_weekly + c.daily);
    Load(kQuickMode);
    Player_Camera::TotalKite_Cutting = c.cuts;
    LoseKite();
    Seconds(2.9);
    EXPECT_EQ(pref::TOTAL_COIN.get(prefs_), 500);  // paid 3 s after the cut
    Seconds(0.2);
    EXPECT_EQ(pref::TOTAL_COIN.get(prefs_), 500 + 10 * c.cuts);
    EXPECT_EQ(Playarea::LVL_Earn_Coin, 10 * c.cuts);
    EXPECT_EQ(Text("Failed_EarnCoin_TXT"), std::to_string(10 * c.cuts));
    EXPECT_EQ(pref::Mode_1_HighScore.get(prefs_), c.want_best);
    EXPECT_EQ(pref::DAILY_HighScore.get(prefs_), c.want_daily);
    EXPECT_EQ(pref::WEEKLY_HighScore.get(prefs_), c.want_weekly);
}

INSTANTIATE_TEST_SUITE_P(Scores, GameOverScoreTest,
                         ::testing::Values(ScoreCase{"NewBestEverywhere", 4, 3, 2, 10, 4, 4, 14},
                                           ScoreCase{"EqualCountsAsNew", 3, 3, 3, 10, 3, 3, 13},
                                           ScoreCase{"BelowTodaysBest", 2, 9, 5, 10, 9, 5, 15},
                                           ScoreCase{"BestOfTodayNotOfAllTime", 6, 9, 5, 10, 9, 6,
                                                     16}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayareaTest, HomeBeforeTheEndRecordsScoresButPaysNothing) {
    pref::TOTAL_COIN.set(prefs_, 500);
    Load(kQuickMode);
    Player_Camera::TotalKite_Cutting = 5;
    Click("Pause_BT");
    Click("Pause_Home_BT");
    Frames(1);
    // Leaving through the pause menu stores the five cuts as a high score, but the coins belong to
    // the end sequence, which never ran.
    EXPECT_EQ(pref::Mode_1_HighScore.get(prefs_), 5);
    EXPECT_EQ(pref::TOTAL_COIN.get(prefs_), 500);
    EXPECT_EQ(pref::CHK_HOME.get(prefs_), 1);
    EXPECT_EQ(pref::CALL_ADS_AT_HOME.get(prefs_), 1);
    ASSERT_FALSE(loaded_.empty());
    EXPECT_EQ(loaded_.back(), "Loading");
}

// Level complete ------------------------------------------------------------------------------

TEST_F(PlayareaTest, ReachingTheTargetAndLosingInTheSameFrameCompletes) {
    pref::TOTAL_COIN.set(prefs_, 0);
    // Makes level 3 the furthest one, so completing it has to raise the number to 4.
    pref::LVL_COMPLETED.set(prefs_, 3);
    LoadLevelAndPlay(3);
    // Both conditions are set before the same frame, so the controller meets them together and
    // must choose the win over the lost kite.
    Player_Camera::TotalKite_Cutting = 3;
    Playarea::CHK_GameOver = 1;
    Frames(1);
    EXPECT_FALSE(Showing("Respawning_Wait_Dialog"));
    Seconds(1.2);
    EXPECT_TRUE(Showing("LVL_Complete_Can"));
    EXPECT_EQ(pref::TOTAL_COIN.get(prefs_), 30);
    EXPECT_EQ(pref::LVL_COMPLETED.get(prefs_), 4);
    EXPECT_EQ(pref::RATE_ALERT_OPEN.get(prefs_), 1);
    EXPECT_TRUE(Showing("Playarea_Can"));
    // Past the three seconds after which a game over would show its panel and pay, so a second
    // ending running beside the first would be seen here.
    Seconds(6);
    EXPECT_FALSE(Showing("LVL_Failed_Can_QuickMode"));
    EXPECT_EQ(pref::TOTAL_COIN.get(prefs_), 30);  // paid once
    EXPECT_TRUE(Showing("Reward_Collect_Can"));
    EXPECT_TRUE(AdvertAsked(5));
}

struct UnlockCase {
    int level;
    int completed_before;
    int completed_after;
};

class UnlockTest : public PlayareaTest, public ::testing::WithParamInterface<UnlockCase> {};

// The stored number goes up by one when the level played is not below it: 4 on 4 gives 5, and 5 on
// 4 also gives 5, not 6. Replaying level 3 with 4 stored changes nothing.
TEST_P(UnlockTest, OnlyTheFurthestLevelUnlocksTheNext) {
    const UnlockCase& c = GetParam();
    pref::LVL_COMPLETED.set(prefs_, c.completed_before);
    LoadLevelAndPlay(c.level);
    // Writing the count is enough to win; the controller compares it with the level's target as it
    // runs.
    Player_Camera::TotalKite_Cutting = level_rules(c.level).cut_target;
    Seconds(1.3);
    EXPECT_TRUE(Showing("LVL_Complete_Can"));
    EXPECT_EQ(pref::LVL_COMPLETED.get(prefs_), c.completed_after);
}

INSTANTIATE_TEST_SUITE_P(Unlocks, UnlockTest,
                         ::testing::Values(UnlockCase{4, 4, 5}, UnlockCase{5, 4, 5},
                                           UnlockCase{3, 4, 4}, UnlockCase{1, 9, 9}));

TEST_F(PlayareaTest, LevelOneCompleteAsksForNoAdvert) {
    LoadLevelAndPlay(1);
    Player_Camera::TotalKite_Cutting = 1;
    Seconds(7);
    EXPECT_TRUE(Showing("LVL_Complete_Can"));
    EXPECT_FALSE(AdvertAsked(5));
}

// Leaving and the next level -------------------------------------------------------------------

TEST_F(PlayareaTest, EveryThirdCompletedLevelAsksForARatingOnce) {
    // The key counts completed levels. It starts at 0, so the third win of the loop, on level 6,
    // brings the prompt.
    pref::RATE_ALERT_OPEN.set(prefs_, 0);
    for (int level = 4; level <= 6; ++level) {
        LoadLevelAndPlay(level);
        Player_Camera::TotalKite_Cutting = level_rules(level).cut_target;
        Seconds(6);
        // Loading the level has already put names into the log; only what Next loads should be
        // left.
        loaded_.clear();
        Click("Next_BT");
        Frames(1);
        // On level 6 Next opens the prompt in place of moving on, so the level number and the log
        // must stay as they were.
        if (level < 6) {
            EXPECT_EQ(pref::LVL_NO.get(prefs_), level + 1);
            EXPECT_EQ(loaded_, std::vector<std::string>{"Loading"});
        }
    }
    EXPECT_TRUE(Showing("RateUS_Can"));
    EXPECT_EQ(pref::RATE_ALERT_OPEN.get(prefs_), 0);
    EXPECT_EQ(pref::LVL_NO.get(prefs_), 6);
    EXPECT_TRUE(loaded_.empty());
    // The prompt closed, Next moves on.
    Click("RateUS_Later_BT");
    // The count is back at 0, so this second press is not stopped by the prompt and goes to level
    // 7.
    Click("Next_BT");
    Frames(1);
    EXPECT_EQ(pref::LVL_NO.get(prefs_), 7);
}

TEST_F(PlayareaTest, NextAfterLevelFifteenGoesHome) {
    // With RATE_CLICK at 1 the prompt stays away even at a count of 5, so Next goes straight on.
    pref::RATE_CLICK.set(prefs_, 1);
    pref::RATE_ALERT_OPEN.set(prefs_, 5);
    world_.scenes().register_scene("HomeScreen", [](World&) {});
    LoadLevelAndPlay(15);
    loaded_.clear();
    // Called directly, since the level has not been completed and its panel is not open.
    PA().BT_Next();
    Frames(1);
    EXPECT_EQ(loaded_, std::vector<std::string>{"HomeScreen"});
    EXPECT_EQ(pref::LVL_NO.get(prefs_), 15);
}

// The same step without a registered home scene: the game must go through "Loading" instead of
// asking for a scene that does not exist.
TEST_F(PlayareaTest, WithoutAHomeSceneNextGoesThroughLoading) {
    LoadLevelAndPlay(15);
    loaded_.clear();
    PA().BT_Next();
    Frames(1);
    EXPECT_EQ(loaded_, std::vector<std::string>{"Loading"});
}

TEST_F(PlayareaTest, TheLevelSelectButtonWritesItsFlagsAndLoads) {
    Load(kQuickMode);
    loaded_.clear();
    PA().BT_Home_LevelSelect_Screen();
    // Both calls fall within one frame. Each writes its own flag, yet the log must show a single
    // load.
    PA().BT_Home_ModeSelect();
    Frames(1);
    EXPECT_EQ(pref::CHK_HOME.get(prefs_), 1);
    EXPECT_EQ(pref::CHK_HOME_LVL_SELECT_OPEN.get(prefs_), 1);
    EXPECT_EQ(pref::CHK_HOME_ModeSelect.get(prefs_), 1);
    EXPECT_EQ(loaded_, std::vector<std::string>{"Loading"});
}

// Pause and the back key ----------------------------------------------------------------------

TEST_F(PlayareaTest, TheBackKeyPausesOnlyWhilePlaying) {
    LoadLevel(4);
    input_.key_press(Key::Escape);
    Frames(1);
    // Released after one frame, so the press further down counts as a new one.
    input_.key_release(Key::Escape);
    EXPECT_FALSE(Showing("Pause_Can"));  // the info dialog holds the back key

    Click("Info_OK_BT");
    Frames(1);
    input_.key_press(Key::Escape);
    Frames(1);
    input_.key_release(Key::Escape);
    EXPECT_TRUE(Showing("Pause_Can"));
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 1);
    EXPECT_EQ(Playarea::CHK_PauseALERT_OPEN, 1);
    EXPECT_TRUE(AdvertAsked(3));
    EXPECT_TRUE(Ads().banner_showing);
    Click("Resume_BT");
    // Resume has to clear both flags that the pause raised; with the first left at 1 the level
    // clock would stay still.
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 0);
    EXPECT_EQ(Playarea::CHK_PauseALERT_OPEN, 0);
    EXPECT_FALSE(Ads().banner_showing);
}

// Revive through a rewarded video -------------------------------------------------------------

TEST_F(PlayareaTest, ARewardedVideoRevivesOnceAndStopsTheGameOver) {
    Load(kQuickMode);
    Player_Camera::TotalKite_Cutting = 2;
    LoseKite();
    Seconds(3.2);
    ASSERT_TRUE(Showing("LVL_Failed_Can_QuickMode"));
    Click("LVL_Fail_WatchVideo_BT");
    Seconds(0.6);
    EXPECT_FALSE(Showing("LVL_Failed_Can_QuickMode"));
    EXPECT_TRUE(Showing("Playarea_Can"));
    EXPECT_TRUE(Showing("Joystic_Can"));
    EXPECT_EQ(Playarea::CHK_GameOver, 0);
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 0);
    // The button is spent after one use, so a game can be revived only once.
    EXPECT_FALSE(Object("LVL_Fail_WatchVideo_BT").get_component<ui::Button>()->interactable);
    // Now 6.8 s since the cut, beyond the moment when the first ending would have asked for its
    // advert.
    Seconds(3);
    EXPECT_FALSE(AdvertAsked(5));  // the rest of the first game over did not run

    // The next cut ends the game again and pays for every cut since the start.
    const int coins = pref::TOTAL_COIN.get(prefs_);
    LoseKite();
    Seconds(3.2);
    EXPECT_TRUE(Showing("LVL_Failed_Can_QuickMode"));
    // The revive leaves the count of cuts at 2, so this ending pays 20 more on top of what the
    // first one paid.
    EXPECT_EQ(pref::TOTAL_COIN.get(prefs_), coins + 20);
}

TEST_F(PlayareaTest, AFailedVideoRevivesNothing) {
    Load(kQuickMode);
    Ads().fail_rewarded = true;
    LoseKite();
    Seconds(3.2);
    Click("LVL_Fail_WatchVideo_BT");
    Seconds(1);
    EXPECT_TRUE(Showing("LVL_Failed_Can_QuickMode"));
    EXPECT_EQ(Playarea::CHK_GameOver, 1);
    // The video was asked for once and failed, so the request alone must not bring the kite back.
    EXPECT_EQ(Ads().rewarded_requests, 1);
}

struct EndCase {
    const char* name;
    PlayKind kind;
    int level;
    // A plain function pointer, so the lambdas in the rows may capture nothing and end the game
    // through the controller's static fields.
    void (*end)();  // how the game ends
    bool revive_offered;
};

class ReviveOfferTest : public PlayareaTest, public ::testing::WithParamInterface<EndCase> {};

// A revive flies the kite again, so it is only offered where there is still a game to fly in.
TEST_P(ReviveOfferTest, TheEndPanelOffersTheReviveOnlyWhileTheGameCouldGoOn) {
    const EndCase& c = GetParam();
    pref::LVL_NO.set(prefs_, c.level);
    Load(c.kind);
    Seconds(0.2);
    if (c.kind.mode_select != 1) Click("Info_OK_BT");
    c.end();
    Seconds(3.5);
    ASSERT_TRUE(Showing("LVL_Failed_Can_QuickMode"));
    auto& revive = *Object("LVL_Fail_WatchVideo_BT").get_component<ui::Button>();
    EXPECT_EQ(revive.interactable, c.revive_offered);
    // The button must look disabled as well as be disabled, and its caption has to fade with it.
    EXPECT_EQ(revive.look() == ui::Look::Disabled, !c.revive_offered);
    const float caption_alpha =
        Object("LVL_Fail_WatchVideo_BT_TXT").get_component<ui::Text>()->color.w;
    EXPECT_EQ(caption_alpha < 1, !c.revive_offered);

    // click reports whether the button took the press. A refused press must lead to no video
    // request and leave the panel open.
    EXPECT_EQ(revive.click(), c.revive_offered);
    Seconds(1);
    EXPECT_EQ(Ads().rewarded_requests, c.revive_offered ? 1 : 0);
    EXPECT_EQ(Showing("LVL_Failed_Can_QuickMode"), !c.revive_offered);
}

// A cut kite leaves time to fly on, so the revive is offered. A clock that has run out or an
// online result leaves no game to return to.
INSTANTIATE_TEST_SUITE_P(
    Ends, ReviveOfferTest,
    ::testing::Values(
        EndCase{"QuickModeKiteCut", kQuickMode, 1, [] { Playarea::CHK_GameOver = 1; }, true},
        EndCase{"LevelKiteCut", kLevelsMode, 2, [] { Playarea::CHK_GameOver = 1; }, true},
        EndCase{"LevelClockOut", kLevelsMode, 5, [] { Playarea::timeLeft = 0.05f; }, false},
        EndCase{"OfflineRoomClockOut", kOfflineRoom, 1, [] { Playarea::timeLeft = 0.05f; }, false},
        EndCase{"OnlineResult", kite::testing::kOnlineMatch, 1,
                [] { Playarea::CHK_ShowResult = 1; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayareaTest, ATutorialLeftOpenDoesNotComeBackAfterARevive) {
    pref::FirstTime_Tutorial_Open.set(prefs_, 0);
    Load(kQuickMode);
    ASSERT_TRUE(Showing("Tutorial_Obj"));
    // The newcomer flies with the arrow keys and never presses GOT IT.
    LoseKite();
    // The tutorial was never closed, so the revive finds it still pending. It must bring back the
    // play area without the tutorial and with the flag at 0, or the new kite would not answer its
    // controls.
    Seconds(3.2);
    ASSERT_TRUE(Showing("LVL_Failed_Can_QuickMode"));
    Click("LVL_Fail_WatchVideo_BT");
    Seconds(0.6);
    ASSERT_TRUE(Showing("Playarea_Can"));
    EXPECT_FALSE(Showing("Tutorial_Obj"));
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 0);
}

TEST_F(PlayareaTest, AnOnlineResultEndsWithGameOver) {
    Load(kite::testing::kOnlineMatch);
    // An online match ends through this flag instead of a cut or the clock, and within one frame
    // it must hold the game and hide the play area.
    Playarea::CHK_ShowResult = 1;
    Frames(1);
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 1);
    EXPECT_FALSE(Showing("Playarea_Can"));
}

}  // namespace
}  // namespace manja::match
