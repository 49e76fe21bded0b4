// A level finished against manja-server's own accounts service (embedded, its SQLite file in a
// temporary folder) shows on the daily board when the player is back on the home screen.

#include "platform/core/log.hpp"
#include "social/calling_script.hpp"
#include "social/daily_weekly_ranking.hpp"
#include "tests/social/real_service_road.hpp"

namespace manja::testing {
namespace {

using LevelResultsRealTest = RealServiceRoad;

TEST_F(LevelResultsRealTest, AFinishedLevelShowsOnTheDailyBoard) {
    sim::SimSession& s = player("x");
    ASSERT_FALSE(sign_up(s, "Asha").empty());
    log::set_capture(true);
    s.prefs().set_int("FirstTime_Tutorial_Open", 100);
    s.prefs().set_int("ONLINE_MODE", 0);
    s.prefs().set_int("OFFLINE_ROOM_JOIN", 0);
    s.prefs().set_int("MODE_SELECT", 2);
    s.prefs().set_int("LVL_NO", 3);
    ask(s, "load PlayArea");
    ask(s, "frames 20");
    ask(s, "call Playarea.BT_Info_Dialog_OK");
    ask(s, "set Player_Camera.TotalKite_Cutting 3");
    bool sent = false;
    ASSERT_TRUE(until([&] {
        for (const auto& l : log::take_captured())
            sent = sent || l.text.starts_with("level result sent");
        return sent;
    }));
    log::set_capture(false);

    ask(s, "load HomeScreen");
    ask(s, "frames 2");
    ASSERT_TRUE(until([&] {
        auto* c = social::CallingScript::of(s.world());
        return c && c->records_loaded;
    }));
    press(s, "BT_Tournament");
    press(s, "BT_Daily_Board");
    ASSERT_TRUE(shown(s, "Daily_Can"));
    auto& boards = *social::Daily_Weekly_Ranking::of(s.world());
    EXPECT_EQ(boards.Daily_PlayerName_TXT[0]->text(), "Asha");
    EXPECT_EQ(boards.Daily_CUT_TXT[0]->text(), "3");
}

}  // namespace
}  // namespace manja::testing
