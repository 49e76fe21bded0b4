// Two players play an online match through one embedded server, each in its own driver session
// of one process, from the mode select to the board: the scores both see, the clock's end,
// a departure, and the rematch asked for, accepted or refused.

#include <array>
#include <map>
#include <string>

#include "kite/flying_kite.hpp"
#include "kite/online_match_links.hpp"
#include "kite/player_camera.hpp"
#include "match/countdown_timer.hpp"
#include "match/play_area_menus.hpp"
#include "match/playarea.hpp"
#include "match/player_spawner.hpp"
#include "match/score_manager.hpp"
#include "platform/net/network_view.hpp"
#include "rooms/score_extensions.hpp"
#include "state/match_flags.hpp"
#include "state/sound_manager.hpp"
#include "tests/server/e2e/room_road_fixture.hpp"

namespace manja::server {
namespace {

using match::CountdownTimer;
using match::Player_Spawner;
namespace score = rooms::ScoreExtensions;

class OnlineMatchTest : public RoomRoadFixture {
  protected:
    OnlineMatchTest() : RoomRoadFixture("manja-online-match-") {}

    // The play scene's class-wide state (the match flags, the single instances, the local
    // kite's numbers): each player's world gets its own back for its frame, as if it ran alone
    // in its process.
    struct ClassWide {
        std::array<int, 4> flags{};
        kite::Player_Camera* camera = nullptr;
        kite::OnlineMatchLinks* links = nullptr;
        match::Playarea* playarea = nullptr;
        match::Playarea_Menus* menus = nullptr;
        Player_Spawner* spawner = nullptr;
        state::Sound_Manager* sound = nullptr;
        std::array<float, 8> floats{100, 10, 10, 0, 0, 0, 200, 30};
        std::array<int, 4> ints{0, 5, 0, 0};
        std::array<bool, 2> reel{};

        template <class Swap>
        void each(Swap&& swap) {
            using F = state::MatchFlags;
            using C = kite::Player_Camera;
            using K = kite::FlyingKite;
            swap(flags[0], F::CHK_ALERT_OPEN);
            swap(flags[1], F::CHK_PauseALERT_OPEN);
            swap(flags[2], F::CHK_GameOver);
            swap(flags[3], F::CHK_ShowResult);
            swap(camera, C::instance);
            swap(links, kite::OnlineMatchLinks::current);
            swap(playarea, match::Playarea::Instance);
            swap(menus, match::Playarea_Menus::Instance);
            swap(spawner, Player_Spawner::instance);
            swap(sound, state::Sound_Manager::instance);
            swap(floats[0], C::Health);
            swap(floats[1], K::Val_Dhil);
            swap(floats[2], K::Val_Khech);
            swap(floats[3], K::TEMP_Val_Dhil);
            swap(floats[4], K::TEMP_Val_Khech);
            swap(floats[5], C::distance);
            swap(floats[6], C::distance_Limit);
            swap(floats[7], C::Kite_Power);
            swap(ints[0], C::TotalKite_Cutting);
            swap(ints[1], C::Kite_LVL_Target);
            swap(ints[2], C::Offline_AI_score);
            swap(ints[3], K::KitePatch);
            swap(reel[0], C::Firki_Dhil);
            swap(reel[1], C::Firki_Khech);
        }
    };
    void frame(sim::SimSession& s) override { act(s, "frames 1"); }
    // A command of one player's, in that player's class-wide state.
    std::string act(sim::SimSession& s, const std::string& line) {
        ClassWide& mine = class_wide[&s];
        mine.each([](auto& kept, auto& live) { live = kept; });
        std::string out = ask(s, line);
        mine.each([](auto& kept, auto& live) { kept = live; });
        return out;
    }
    void click(sim::SimSession& s, const std::string& button) {
        const std::string out = act(s, "click " + button);
        EXPECT_EQ(out.find("error"), std::string::npos) << button << ": " << out;
    }
    std::map<sim::SimSession*, ClassWide> class_wide;

    static Player_Spawner* spawner(sim::SimSession& s) {
        return s.world().find_object_of_type<Player_Spawner>(true);
    }
    static CountdownTimer* clock(sim::SimSession& s) {
        return s.world().find_object_of_type<CountdownTimer>(true);
    }
    static std::string text(sim::SimSession& s, const char* name) {
        GameObject* o = nullptr;
        for (const auto& obj : s.world().objects()) {
            if (obj->name() == name && obj->get_component<ui::Text>()) o = obj.get();
        }
        return o ? o->get_component<ui::Text>()->text() : "(no " + std::string(name) + ")";
    }
    static bool shown(sim::SimSession& s, const char* name) {
        GameObject* o = s.world().find(name);
        return o && o->active_in_hierarchy();
    }
    // What the score rows show, in the room's order.
    static std::vector<std::string> rows(sim::SimSession& s) {
        std::vector<std::string> out;
        if (Player_Spawner* sp = spawner(s)) {
            for (const match::ScoreManager* r : sp->allPlayerScore) {
                out.push_back(r->Scoretext ? r->Scoretext->text() : "");
            }
        }
        return out;
    }
    // Both kites fly and the clock has the master's start on both.
    bool playing(sim::SimSession& a, sim::SimSession& b) {
        return until([&] {
            for (auto* s : {&a, &b}) {
                Player_Spawner* sp = spawner(*s);
                if (!sp || sp->all_player.size() != 2 || !clock(*s)->isTimeAssign) return false;
                if (shown(*s, "Match_Starting_Can")) return false;
            }
            // Each spawn restarted the clock from the master's time; the last start has come.
            return clock(a)->startTime == clock(b)->startTime;
        });
    }
    // Asha creates the room and Bilal joins it; both go into the match.
    void into_match(sim::SimSession& a, sim::SimSession& b) {
        click(a, "BT_HomeScreen_Play");
        click(a, "BT_M_Mode_Online");
        ASSERT_TRUE(until([&] { return client(a).in_room(); }));
        click(b, "BT_HomeScreen_Play");
        click(b, "BT_M_Mode_Online");
        ASSERT_TRUE(until([&] {
            return scene(a) == "PlayArea_IND_Online" && scene(b) == "PlayArea_IND_Online";
        }));
        ASSERT_TRUE(playing(a, b));
    }
    // A patch won by `s`: its kite writes its own new score, as it does after a cut.
    static void win_patch(sim::SimSession& s) {
        net::NetClient& c = client(s);
        score::SetScore(c, c.local_player(), score::GetScore(c.local_player()) + 1);
    }
    // The match runs out `seconds` from now on both clients: the same instant on the server's
    // clock, as two minutes from the master's start would be.
    void end_in(sim::SimSession& a, sim::SimSession& b, double seconds) {
        const double end = client(a).server_time() + seconds;
        for (auto* s : {&a, &b}) {
            CountdownTimer* t = clock(*s);
            t->Countdown = end - t->startTime;
        }
    }
    bool boards_up(sim::SimSession& a, sim::SimSession& b) {
        return until([&] {
            return spawner(a)->match_ended() && spawner(b)->match_ended() &&
                   shown(a, "PlayAgain_Button") && shown(b, "PlayAgain_Button");
        });
    }
};

TEST_F(OnlineMatchTest, APatchWonByEachSideBothSeeTheSameScoresAndTheClockEndsItOnceOnBoth) {
    ASSERT_TRUE(server);
    sim::SimSession& a = player("Asha", 1);
    sim::SimSession& b = player("Bilal", 2);
    ASSERT_NO_FATAL_FAILURE(into_match(a, b));

    // The master spawned at its own place, the other at one of the two roofs.
    EXPECT_EQ(spawner(a)->Span_ID, 0);
    EXPECT_TRUE(spawner(b)->Span_ID == 1 || spawner(b)->Span_ID == 2);
    EXPECT_EQ(client(a).local_player().properties.get_int("Position", -1), 0);
    EXPECT_EQ(clock(a)->startTime, clock(b)->startTime);
    EXPECT_EQ(spawner(a)->mainPlayer != nullptr, true);
    EXPECT_EQ(spawner(b)->EnemyPlayer != nullptr, true);

    win_patch(a);
    win_patch(b);
    win_patch(a);
    const std::vector<std::string> seen{"Asha : 2", "Bilal : 1"};
    ASSERT_TRUE(until([&] { return rows(a) == seen && rows(b) == seen; })) << rows(a)[0];
    EXPECT_TRUE(shown(a, "Match_Timer_TXT"));
    EXPECT_EQ(text(a, "Match_Timer_TXT").rfind(" 0", 0), 0u) << text(a, "Match_Timer_TXT");

    // Asha's app goes to the background: Bilal waits, his clock stands, until she is back.
    act(a, "app pause");
    ASSERT_TRUE(until([&] { return shown(b, "Match_Starting_Can"); }));
    EXPECT_FALSE(clock(b)->enabled());
    act(a, "app resume");
    ASSERT_TRUE(until([&] { return !shown(b, "Match_Starting_Can") && clock(b)->enabled(); }));

    end_in(a, b, 0.5);
    ASSERT_TRUE(boards_up(a, b));
    frames(120);
    for (auto* s : {&a, &b}) {
        EXPECT_EQ(spawner(*s)->game_overs(), 1);
        EXPECT_TRUE(clock(*s)->gameIsOver);
        EXPECT_EQ(text(*s, "Match_Timer_TXT"), "");
    }
    EXPECT_EQ(text(a, "Side1_Name_TXT"), "Asha");
    EXPECT_EQ(text(a, "Side1_KiteCut_TXT"), "2");
    EXPECT_EQ(text(a, "Side1_Coin_TXT"), "20");
    EXPECT_EQ(text(a, "Side1_Status_TXT"), "Winner");
    EXPECT_EQ(text(a, "Side2_Name_TXT"), "Bilal");
    EXPECT_EQ(text(a, "Side2_Status_TXT"), "Loser");
    EXPECT_EQ(text(b, "Side1_Name_TXT"), "Bilal");
    EXPECT_EQ(text(b, "Side1_KiteCut_TXT"), "1");
    EXPECT_EQ(text(b, "Side1_Status_TXT"), "Loser");
    EXPECT_EQ(text(b, "Side2_Name_TXT"), "Asha");
    EXPECT_EQ(text(b, "Side2_Status_TXT"), "Winner");
    EXPECT_EQ(a.prefs().get_int("MATCH_RESULT_1"), 1);
    EXPECT_EQ(b.prefs().get_int("MATCH_RESULT_1"), 2);
    EXPECT_EQ(b.prefs().get_int("MATCH_RESULT_2"), 0);
}

TEST_F(OnlineMatchTest, TheOpponentLeavesMidMatchTheNoticeCountsDownIntoTheBoardWithTheLeaver) {
    ASSERT_TRUE(server);
    sim::SimSession& a = player("Asha", 1);
    sim::SimSession& b = player("Bilal", 2);
    ASSERT_NO_FATAL_FAILURE(into_match(a, b));
    for (int i = 0; i < 5; ++i) win_patch(a);
    win_patch(b);
    win_patch(b);
    ASSERT_TRUE(until([&] {
        return rows(b) == std::vector<std::string>{"Asha : 5", "Bilal : 2"};
    }));

    // Asha goes home in the middle of the match.
    EXPECT_EQ(act(a, "call Playarea.BT_Home").find("error"), std::string::npos);
    ASSERT_TRUE(until([&] { return shown(b, "LeavingBg"); }));
    EXPECT_EQ(text(b, "leavingTxt"), "Other Player is Disconnected \n Leaving room in 4");
    ASSERT_TRUE(until([&] { return text(b, "leavingTxt").back() == '2'; }));
    ASSERT_TRUE(until([&] { return spawner(b)->match_ended(); }));
    EXPECT_FALSE(shown(b, "LeavingBg"));
    EXPECT_TRUE(spawner(b)->otherPlayerIsLeave);
    EXPECT_EQ(text(b, "Side2_Name_TXT"), "Asha");
    EXPECT_EQ(text(b, "Side2_KiteCut_TXT"), "5");
    EXPECT_EQ(text(b, "Side1_Status_TXT"), "Loser");
    EXPECT_EQ(b.prefs().get_int("MATCH_RESULT_1"), 2);
    // Nobody else comes into what is left of the match.
    ASSERT_TRUE(until([&] { return !client(b).room()->is_open && !client(b).room()->is_visible; }));
    EXPECT_EQ(spawner(b)->game_overs(), 0);
}

TEST_F(OnlineMatchTest, ARematchAcceptedReloadsTheRoomIntoAFreshMatch) {
    ASSERT_TRUE(server);
    sim::SimSession& a = player("Asha", 1);
    sim::SimSession& b = player("Bilal", 2);
    ASSERT_NO_FATAL_FAILURE(into_match(a, b));
    win_patch(b);
    end_in(a, b, 0.2);
    ASSERT_TRUE(boards_up(a, b));

    // Bilal asks; Asha, the master, is asked and accepts.
    click(b, "PlayAgain_Button");
    EXPECT_TRUE(shown(b, "WaitingForRequest"));
    ASSERT_TRUE(until([&] { return shown(a, "Rematch_Question_Can"); }));
    EXPECT_EQ(text(a, "requestPopUptxt"),
              "<color=red>BILAL </color>WANTS TO PLAY AGAIN ARE YOU INTERESTED ?");
    click(a, "Rematch_Yes_BT");
    ASSERT_TRUE(until([&] { return scene(a) != "PlayArea_IND_Online"; }));
    ASSERT_TRUE(until([&] {
        return scene(a) == "PlayArea_IND_Online" && scene(b) == "PlayArea_IND_Online" &&
               spawner(a) && !spawner(a)->match_ended() && spawner(b) && !spawner(b)->match_ended();
    }));
    auto roots = [&] {
        std::string out;
        for (GameObject* r : spawner(a)->all_player) {
            const auto* v = r->get_component<net::NetworkView>();
            out += r->name() + "/" + std::to_string(v ? v->view_id() : -1) + " ";
        }
        return out;
    };
    // Each client's kite of the first match went with it: one kite a player.
    ASSERT_TRUE(playing(a, b)) << roots();
    for (auto* s : {&a, &b}) {
        EXPECT_FALSE(spawner(*s)->match_ended());
        for (const net::Player& p : client(*s).room()->players) EXPECT_EQ(score::GetScore(p), 0);
    }
}

TEST_F(OnlineMatchTest, ARematchRefusedOrLeftUnansweredTellsTheAskerWhoSaidNo) {
    ASSERT_TRUE(server);
    sim::SimSession& a = player("Asha", 1);
    sim::SimSession& b = player("Bilal", 2);
    ASSERT_NO_FATAL_FAILURE(into_match(a, b));
    end_in(a, b, 0.2);
    ASSERT_TRUE(boards_up(a, b));

    // Asha asks and Bilal says no.
    click(a, "PlayAgain_Button");
    ASSERT_TRUE(until([&] { return shown(b, "Rematch_Question_Can"); }));
    click(b, "Rematch_No_BT");
    ASSERT_TRUE(until([&] { return shown(a, "Rematch_Denied_Can"); }));
    EXPECT_EQ(text(a, "requestDeniedTxt"), "<color=red>BILAL</color> DOES NOT WANTS TO PLAY AGAIN");
    EXPECT_FALSE(shown(a, "WaitingForRequest"));
    click(a, "Rematch_Denied_OK_BT");

    // Bilal asks and Asha lets the question run out: after ten seconds her answer is no.
    click(b, "PlayAgain_Button");
    ASSERT_TRUE(until([&] { return shown(a, "Rematch_Question_Can"); }));
    ASSERT_TRUE(until([&] { return shown(b, "Rematch_Denied_Can"); }));
    EXPECT_FALSE(shown(a, "Rematch_Question_Can"));
    EXPECT_EQ(text(b, "requestDeniedTxt"), "<color=red>ASHA</color> DOES NOT WANTS TO PLAY AGAIN");
    EXPECT_EQ(scene(a), "PlayArea_IND_Online");
    EXPECT_EQ(scene(b), "PlayArea_IND_Online");
}

}  // namespace
}  // namespace manja::server
