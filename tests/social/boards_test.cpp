// The tournament boards filled from the tournament service's answers, opened from the home as a
// player does, and a winner's claim that reports what became of it.

#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"
#include "social/calling_script.hpp"
#include "social/daily_weekly_ranking.hpp"
#include "tests/social/social_road.hpp"

namespace manja::testing {
namespace {

using json = nlohmann::json;

// Feeds made-up tournament answers to a simulated player's session, then presses buttons by object
// name and reads back which canvases are shown and what their texts say. Answers are set on
// accounts before the session starts, or followed by a call that loads them again, and each test
// waits for the records before it opens the hub. One test goes from the hub through the daily
// board to the claim form, with a claim accepted and one refused; the other covers a guest and
// missing records.
json running_events() {
    const json e = {{"id", "1"},
                    {"event_id", "d1"},
                    {"heading", "Daily"},
                    {"body_text", ""},
                    {"status", 1},
                    {"start_date", "2026-12-21 00:00:00"},
                    {"end_date", "2026-12-22 00:00:00"},
                    {"event_type", 1},
                    {"server_time", "2026-12-21 10:00:00"},
                    {"winner_json", ""}};
    // The braces around e make a JSON array of one, so the daily and the weekly list each hold the
    // same single event.
    return {{"error", false}, {"message", ""}, {"data", {{"daily", {e}}, {"weekly", {e}}}}};
}

// The rank is written to both id and user_rank; user_id is what tells players apart, as names are
// free text.
json row(int rank, const std::string& id, const std::string& name, int score) {
    return {{"id", rank},        {"user_id", id},       {"user_fname", name}, {"user_score", score},
            {"user_rank", rank}, {"user_password", ""}, {"user_email_id", ""}};
}

class BoardsTest : public SocialRoad {
  protected:
    social::Daily_Weekly_Ranking& boards(sim::SimSession& s) {
        return *social::Daily_Weekly_Ranking::of(s.world());
    }
    // False while the script is not there yet, so it can be polled from the start. True means the
    // load has finished, not that boards are running: the guest test gets past it and still finds
    // no event.
    bool loaded(sim::SimSession& s) {
        auto* c = social::CallingScript::of(s.world());
        return c && c->records_loaded;
    }
};

TEST_F(BoardsTest, TheTopTenTheOwnRankAndTheWinnersClaim) {
    accounts.add_user("5", "Dev");
    json daily = json::array();
    // Ranks 1 to 12 get ids 101 to 112 and scores 12 down to 1. The player's id 5 is not among
    // them, so the own row can only come from own_daily.
    for (int i = 1; i <= 12; ++i)
        daily.push_back(row(i, std::to_string(100 + i), "P" + std::to_string(i), 13 - i));
    daily[9]["user_score"] = 0;  // a tenth place without a cut reads "-"
    // Yesterday's daily winner carries the player's own id and last week's another one, so just
    // the daily claim button should show.
    accounts.set_records(running_events(), {{"error", false},
                                            {"message", ""},
                                            {"data",
                                             {{"daily_winners", daily},
                                              {"weekly_winners", {row(1, "5", "Dev", 40)}},
                                              {"yesterday_winner", {row(1, "5", "Dev", 9)}},
                                              {"last_week_winner", {row(1, "101", "P1", 50)}},
                                              {"own_daily", row(14, "5", "Dev", 3)},
                                              {"own_weekly", row(1, "5", "Dev", 40)}}}});
    sim::SimSession& s = player("Dev", "5");
    // Both the records and the account's name have to be in before the hub is opened, because it
    // sets the player's own win apart from those of others.
    ASSERT_TRUE(until([&] { return loaded(s) && account(s)->nameMy == "Dev"; }));
    press(s, "BT_Tournament");
    EXPECT_TRUE(shown(s, "Tournament_Can"));
    EXPECT_FALSE(shown(s, "No_Event_TXT"));
    EXPECT_EQ(text(s, "YesterDay_Winner_TXT"), "YOU");
    EXPECT_EQ(text(s, "LastWeek_Winner_TXT"), "P1");
    EXPECT_TRUE(shown(s, "BT_Claim_Daily"));
    EXPECT_FALSE(shown(s, "BT_Claim_Weekly"));
    EXPECT_FALSE(shown(s, "BT_Login_Daily")) << "a logged-in player needs no login";

    press(s, "BT_Daily_Board");
    ASSERT_TRUE(shown(s, "Daily_Can"));
    auto& r = boards(s);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(r.Daily_PlayerName_TXT[i]->text(), "P" + std::to_string(i + 1));
    EXPECT_EQ(r.Daily_CUT_TXT[0]->text(), "12");
    EXPECT_EQ(r.Daily_CUT_TXT[9]->text(), "-");
    // Twelve rows came; ten show, and the eleventh is the player's own at rank 14.
    EXPECT_EQ(r.Daily_PlayerName_TXT[10]->text(), "Dev");
    EXPECT_EQ(r.Daily_CUT_TXT[10]->text(), "3");
    EXPECT_EQ(r.Last_Rank_TXT_DailyWeekly[0]->text(), "14");
    // Counts rows from 1, while the arrays count from 0: row 11 is index 10, the extra row under
    // the top ten. It is the row on the board, not the rank, which is 14.
    EXPECT_EQ(r.Daily_PlayerRANK_ID, 11);
    ask(s, "frames 2");
    EXPECT_TRUE(r.Daily_User_Rank_Obj[10]->active_self());
    EXPECT_FALSE(r.Daily_User_Rank_Obj[0]->active_self());
    ask(s, "call Daily_Weekly_Ranking.BT_Close_Boards");
    EXPECT_FALSE(shown(s, "Daily_Can"));
    EXPECT_TRUE(shown(s, "Tournament_Can")) << "back to the hub";

    // The claim: the details go to the service only, and the form says what became of them.
    press(s, "BT_Claim_Daily");
    ASSERT_TRUE(shown(s, "UserDetail_Can"));
    auto field = [&](const char* name) { return object(s, name)->get_component<ui::InputField>(); };
    field("Address_Input")->set_text("12 Kite Lane");
    // Five digits are stopped by the form with a hint, and the form stays open for the corrected
    // number.
    field("Mobile_Input")->set_text("98765");
    press(s, "BT_Send_Details");
    EXPECT_NE(text(s, "Claim_Status_TXT").find("10 digits"), std::string::npos);
    field("Mobile_Input")->set_text("9876543210");
    press(s, "BT_Send_Details");
    // The service has the claim before its answer is back and the form closes, so the wait is for
    // both.
    ASSERT_TRUE(until([&] { return !accounts.claims().empty() && !shown(s, "UserDetail_Can"); }));
    EXPECT_EQ(accounts.claims()[0],
              (json{{"board", "daily"}, {"address", "12 Kite Lane"}, {"mobile", "9876543210"}}));
    for (const char* key : {"User_Address_Store", "User_Mobile_Store"})
        EXPECT_FALSE(s.prefs().has_key(key)) << key;

    accounts.set_claim_answer(403);
    // The claim can be opened again after one was sent. Only the mobile number is typed this time,
    // and the form still gets as far as the service's refusal.
    press(s, "BT_Claim_Daily");
    field("Mobile_Input")->set_text("9876543210");
    press(s, "BT_Send_Details");
    ASSERT_TRUE(until([&] { return text(s, "Claim_Status_TXT").starts_with("Sending failed"); }));
    EXPECT_NE(text(s, "Claim_Status_TXT").find("not_winner"), std::string::npos);
    EXPECT_TRUE(shown(s, "UserDetail_Can")) << "nothing typed is lost on a failure";
    // The one claim is the accepted one from before; the refused one was not recorded.
    EXPECT_EQ(accounts.claims().size(), 1u);
}

TEST_F(BoardsTest, WithoutRecordsABoardSaysTryAgainAndAGuestIsAskedToLogIn) {
    sim::SimSession& s = player("Guest204");
    ASSERT_TRUE(until([&] { return loaded(s); }));
    press(s, "BT_Tournament");
    EXPECT_TRUE(shown(s, "No_Event_TXT"));
    EXPECT_FALSE(shown(s, "BT_Daily_Board"));
    ask(s, "frames 1");
    EXPECT_TRUE(shown(s, "BT_Login_Daily"));
    EXPECT_TRUE(shown(s, "BT_Login_Weekly"));
    EXPECT_EQ(text(s, "Login_Reward_TXT"), "Login To Get 500 Coin");
    // The board's button is hidden without an event, so the method behind the board is called
    // directly to reach its own check.
    ask(s, "call Daily_Weekly_Ranking.BT_DailyTounament");
    EXPECT_TRUE(shown(s, "TryAginSomeTime_Can"));
    EXPECT_FALSE(shown(s, "Daily_Can"));
    // Running boards with no winners yet: the stored name, or the default one.
    accounts.set_records(running_events(),
                         {{"error", false}, {"message", ""}, {"data", json::object()}});
    // The records were already loaded at the start, so this call is needed to bring the new answer
    // in. Its data is empty, which means the winner's name awaited below comes from the game and
    // not from the service.
    ask(s, "call CallingScript.ButtonCalling 3");
    ASSERT_TRUE(until([&] { return text(s, "YesterDay_Winner_TXT") == "Orvan"; }));
}

}  // namespace
}  // namespace manja::testing
