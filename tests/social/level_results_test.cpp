// A finished single-player game reaches the tournament boards: the driver plays the real
// "PlayArea" scene (its real builder, with the result watch it attaches) to the end, and the
// stand-in accounts service sees what the game posts.

#include <algorithm>

#include "platform/core/log.hpp"
#include "tests/social/social_road.hpp"

namespace manja::testing {
namespace {

using json = nlohmann::json;

class LevelResultsTest : public SocialRoad {
  protected:
    LevelResultsTest() { accounts.add_user("5", "Dev"); }

    // A game of the "PlayArea" scene: levels mode on level `level`, past its objective, or
    // quick mode when `level` is 0.
    static void play(sim::SimSession& s, int level) {
        s.prefs().set_int("FirstTime_Tutorial_Open", 100);
        s.prefs().set_int("ONLINE_MODE", 0);
        s.prefs().set_int("OFFLINE_ROOM_JOIN", 0);
        s.prefs().set_int("MODE_SELECT", level > 0 ? 2 : 1);
        s.prefs().set_int("LVL_NO", level);
        ask(s, "load PlayArea");
        ask(s, "frames 20");  // the level's rules are set 0.1 s in
        if (level > 0) ask(s, "call Playarea.BT_Info_Dialog_OK");
        ask(s, "frames 1");
    }
    // The player's cut count, as the cut detection keeps it.
    static void cut_so_far(sim::SimSession& s, int kites) {
        ask(s, "set Player_Camera.TotalKite_Cutting " + std::to_string(kites));
        ask(s, "frames 1");
    }
    // The player's kite cut by a computer kite.
    static void lose_kite(sim::SimSession& s) {
        ask(s, "set Playarea.CHK_GameOver 1");
        ask(s, "frames 1");
    }
    static bool panel(sim::SimSession& s, const std::string& name) {
        GameObject* o = object(s, name);
        return o && o->active_in_hierarchy();
    }
    // Plays on for a few game seconds, long enough for any answer to come back.
    void play_on(double seconds = 2) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        until([&] { return std::chrono::steady_clock::now() > end; }, seconds + 5);
    }
    static json sent(int kites) { return {{"kites_cut", kites}, {"source", "level"}}; }
};

TEST_F(LevelResultsTest, ALoggedInPlayerFinishingALevelPostsItsKitesOnce) {
    sim::SimSession& s = player("Dev", "5");
    play(s, 2);
    cut_so_far(s, 1);
    lose_kite(s);  // one life on level 2: the end of the game
    ASSERT_TRUE(until([&] { return panel(s, "LVL_Failed_Can_QuickMode"); }));
    ASSERT_TRUE(until([&] { return accounts.results().size() == 1; }));
    EXPECT_EQ(accounts.results()[0], (json{{"caller", "5"}, {"body", sent(1)}}));

    play(s, 1);
    cut_so_far(s, 1);  // level 1's target
    ASSERT_TRUE(until([&] { return panel(s, "LVL_Complete_Can"); }));
    play_on();
    ASSERT_EQ(accounts.results().size(), 2u) << "one result per finished level";
    EXPECT_EQ(accounts.results()[1]["body"], sent(1));
}

TEST_F(LevelResultsTest, ARevivedGameSendsOnlyTheKitesCutSinceItsFirstEnd) {
    sim::SimSession& s = player("Dev", "5");
    play(s, 0);
    cut_so_far(s, 3);
    lose_kite(s);
    ASSERT_TRUE(until([&] { return panel(s, "LVL_Failed_Can_QuickMode"); }));
    ask(s, "call Playarea.Video_Done_To_Life_Increase");
    ASSERT_FALSE(panel(s, "LVL_Failed_Can_QuickMode"));
    cut_so_far(s, 5);
    lose_kite(s);
    ASSERT_TRUE(until([&] { return accounts.results().size() == 2; }));
    play_on();
    ASSERT_EQ(accounts.results().size(), 2u);
    EXPECT_EQ(accounts.results()[0]["body"], sent(3));
    EXPECT_EQ(accounts.results()[1]["body"], sent(2));
}

TEST_F(LevelResultsTest, AGameBeyondWhatTheServiceTakesSendsTheMostItTakes) {
    sim::SimSession& s = player("Dev", "5");
    play(s, 0);
    cut_so_far(s, 250);
    lose_kite(s);
    ASSERT_TRUE(until([&] { return accounts.results().size() == 1; }));
    EXPECT_EQ(accounts.results()[0]["body"], sent(200));
}

TEST_F(LevelResultsTest, AGuestPostsNothing) {
    struct Case {
        const char* what;
        std::string account;
        std::string logged_type;  // written after the login; empty keeps the game's own
    };
    for (const Case& c :
         {Case{"a guest", "", ""}, Case{"a kept login with play as guest chosen", "5", "Guest"}}) {
        SCOPED_TRACE(c.what);
        sim::SimSession& s = player("Dev", c.account);
        if (!c.logged_type.empty()) s.prefs().set_string("LoggedType", c.logged_type);
        play(s, 1);
        cut_so_far(s, 2);
        lose_kite(s);
        ASSERT_TRUE(until(
            [&] { return panel(s, "LVL_Complete_Can") || panel(s, "LVL_Failed_Can_QuickMode"); }));
        play_on();
        EXPECT_TRUE(accounts.results().empty());
    }
}

TEST_F(LevelResultsTest, ARefusalIsLoggedWithoutTheTokenAndTheEndPanelStays) {
    accounts.refuse_results(429, "too_many_results");
    sim::SimSession& s = player("Dev", "5");
    const std::string token = s.world().services().get<social::AccountService>().access_token();
    ASSERT_FALSE(token.empty());
    log::set_capture(true);
    play(s, 1);
    cut_so_far(s, 1);
    std::vector<std::string> refusals;
    ASSERT_TRUE(until([&] {
        for (const auto& l : log::take_captured())
            if (l.text.find("did not reach the boards") != std::string::npos)
                refusals.push_back(l.text);
        return !refusals.empty();
    }));
    play_on();
    for (const auto& l : log::take_captured())
        if (l.text.find("did not reach the boards") != std::string::npos)
            refusals.push_back(l.text);
    log::set_capture(false);
    ASSERT_EQ(refusals.size(), 1u) << "a refused result is not sent again";
    EXPECT_NE(refusals[0].find("too_many_results"), std::string::npos) << refusals[0];
    EXPECT_EQ(refusals[0].find(token), std::string::npos);
    EXPECT_TRUE(panel(s, "LVL_Complete_Can"));
    EXPECT_TRUE(s.world().services().get<social::AccountService>().IsLoggedIn())
        << "a refused result keeps the login";
}

}  // namespace
}  // namespace manja::testing
