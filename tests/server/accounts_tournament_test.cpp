// The tournament boards against a real accounts service: standings from scripted results
// (ties, more players than the table, a week's end in the operator's zone), the winners'
// rows without private fields, the claim decided by the server, online results recorded from
// the rooms, and a restart between the steps.

#include "server/accounts/tournament_windows.hpp"
#include "tests/server/accounts_fixture.hpp"

namespace manja::server::testing_support {
namespace {

// Sunday 2026-03-08 18:29 UTC: 23:59 in Kolkata (UTC+5:30), a minute before its week ends.
constexpr std::int64_t kSundayLateMs = 1772994540000;

// Drives the boards as a client would: level() reports kites for one player and winners() reads
// the tables back. Tests move `now` to cross the end of a day or week, and call restart() after
// changing the zone, since the service takes its configuration when it starts.
class TournamentTest : public AccountsFixture {
  protected:
    // Gives back only the HTTP status, so a test can check a refusal as easily as a success.
    int level(const Login& who, int kites) {
        return post("/tournaments/results", {{"kites_cut", kites}, {"source", "level"}}, who.token)
            .first;
    }
    // Without a token the tables are still served, but the caller's own rows are null.
    Json winners(const std::string& token = {}) {
        return get("/tournaments/winners", token).second["data"];
    }
    // Keeps the order of the rows, so comparing the names also checks the ranking.
    static std::vector<std::string> names(const Json& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(r["user_fname"]);
        return out;
    }
};

TEST_F(TournamentTest, TiesGoToWhoeverGotThereFirstAndTheTableShowsTen) {
    std::vector<Login> players;
    for (int i = 0; i < 12; ++i) players.push_back(log_in("Player" + std::to_string(i)));
    // Player0..9 get i kites; Player10 ties with Player9 later; Player11 cuts the most.
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(level(players[i], i), 200);
        // A second between results gives each its own time, which is what decides the tie between
        // Player9 and Player10.
        now += 1000;
    }
    level(players[10], 4);
    level(players[10], 5);  // 9 in all, reached after Player9's 9
    level(players[11], 20);
    // The standings have to come back from the database, with the order of the tie intact.
    restart();

    const Json data = winners(players[0].token);
    EXPECT_EQ(names(data["daily_winners"]),
              (std::vector<std::string>{"Player11", "Player9", "Player10", "Player8", "Player7",
                                        "Player6", "Player5", "Player4", "Player3", "Player2"}));
    EXPECT_EQ(data["daily_winners"][1]["user_score"], 9);
    // Equal scores do not share a rank: Player9 is second and Player10 third, both with 9.
    EXPECT_EQ(data["daily_winners"][2]["user_rank"], 3);
    // All the results fall within one day and one week, so both tables must agree.
    EXPECT_EQ(names(data["weekly_winners"]), names(data["daily_winners"]));
    // Player1 is eleventh; Player0 cut nothing and has no place.
    EXPECT_EQ(winners(players[1].token)["own_daily"]["user_rank"], 11);
    EXPECT_EQ(winners(players[1].token)["user_daily_rank"]["user_rank"], 11);
    EXPECT_TRUE(data["own_daily"].is_null());
    EXPECT_TRUE(winners()["own_weekly"].is_null());
}

TEST_F(TournamentTest, RowsNeverCarryPrivateFieldsOrTheClaimsContactDetails) {
    const Login asha = log_in("Asha");
    level(asha, 7);
    // A day later the window Asha scored in has become yesterday's, and as its only scorer she is
    // the winner who may claim.
    now += 24 * 3600 * 1000;
    ASSERT_EQ(
        post("/tournaments/claim",
             {{"board", "daily"}, {"address", "12 Kite Lane, Pune"}, {"mobile", "+91 98765 43210"}},
             asha.token)
            .first,
        200);
    // The raw text is searched before any parsing, so a leaked detail would be found under
    // whatever key it appeared.
    const auto body = client().Get("/tournaments/winners", bearer(asha.token))->body;
    EXPECT_EQ(body.find("Kite Lane"), std::string::npos);
    EXPECT_EQ(body.find("98765"), std::string::npos);
    const Json row = Json::parse(body)["data"]["yesterday_winner"][0];
    // The row still has these keys, but with empty text in them.
    for (const char* key : {"user_password", "user_email_id", "user_mobile_no", "user_location"}) {
        EXPECT_EQ(row[key], "") << key;
    }
    EXPECT_EQ(row["user_id"], asha.id);
    EXPECT_EQ(row["user_score"], 7);
}

TEST_F(TournamentTest, OnlyLastWindowsWinnerMayClaimAndTheDetailsStayOnTheServer) {
    config.tournament_zone = "Asia/Kolkata";
    now = kSundayLateMs;
    restart();
    const Login asha = log_in("Asha");
    const Login ravi = log_in("Ravi");
    level(asha, 5);
    level(ravi, 3);
    // The same claim is sent three times, so only the time and the sender decide the different
    // answers.
    const Json claim{{"board", "weekly"}, {"address", "12 Kite Lane"}, {"mobile", "9876543210"}};
    // The week is still running: nobody has won it yet.
    EXPECT_EQ(post("/tournaments/claim", claim, asha.token).second["error"], "not_winner");
    now += 2 * 60 * 1000;  // Monday 00:01 in Kolkata, still Sunday in UTC
    restart();
    // Ravi did score in the week that ended, but 3 against Asha's 5 leaves him second.
    EXPECT_EQ(post("/tournaments/claim", claim, ravi.token).second["error"], "not_winner");
    // Asha is the winner, so only the number can be at fault here. The refusal does not use up her
    // claim, as the next line shows.
    EXPECT_EQ(post("/tournaments/claim", {{"board", "weekly"}, {"address", "x"}, {"mobile", "12"}},
                   asha.token)
                  .second["error"],
              "bad_mobile");
    EXPECT_EQ(post("/tournaments/claim", claim, asha.token).first, 200);
    auto held = service->context().db.lock();
    // The details are read straight from the table, since the winners' rows do not show them.
    auto st = service->context().db.prepare("SELECT account, address, mobile FROM claims");
    ASSERT_TRUE(st.step());
    // The table holds the account as an integer while the client's id is text, hence the
    // conversion.
    EXPECT_EQ(std::to_string(st.int_at(0)), asha.id);
    EXPECT_EQ(st.text_at(1), "12 Kite Lane");
}

TEST_F(TournamentTest, AWeekEndsOnMondayMidnightInTheChosenZone) {
    // Both rounds play the same two minutes, from 18:29 to 18:31 UTC. In Kolkata that crosses into
    // Monday, so the score moves to last week's table; in UTC it is still Sunday evening and the
    // score stays in this week's.
    for (const auto& [zone, new_week] : {std::pair{"Asia/Kolkata", true}, {"UTC", false}}) {
        config.tournament_zone = zone;
        now = kSundayLateMs;
        restart();
        // The database outlives restart(), so each round uses a player name of its own.
        const Login p = log_in(std::string("Player-") + (new_week ? "k" : "u"));
        level(p, 4);
        now += 2 * 60 * 1000;
        const Json data = winners(p.token);
        EXPECT_EQ(data["weekly_winners"].empty(), new_week) << zone;
        EXPECT_EQ(data["last_week_winner"].empty(), !new_week) << zone;
        const Json events = get("/tournaments/events").second["data"];
        // The start is written in the zone's own time, and both dates are Mondays: 9 March has
        // just begun in Kolkata, while UTC is still in the week of 2 March.
        EXPECT_EQ(events["weekly"][0]["start_date"],
                  new_week ? "2026-03-09 00:00:00" : "2026-03-02 00:00:00")
            << zone;
        EXPECT_EQ(events["weekly"][0]["status"], 1);
        EXPECT_EQ(events["daily"][0]["event_type"], 1);
    }
}

TEST_F(TournamentTest, StandingsAreCountedAgainWhenTheZoneChanges) {
    now = kSundayLateMs;
    restart();
    const Login asha = log_in("Asha");
    level(asha, 4);
    // A minute later in Kolkata a new week has begun; in UTC the old one still runs.
    now += 2 * 60 * 1000;
    // The result was recorded before this zone was chosen. For it to land in last week's table, it
    // must be sorted into windows again by its time and not kept in the week it was first counted
    // in.
    config.tournament_zone = "Asia/Kolkata";
    restart();
    const Json data = winners(asha.token);
    EXPECT_TRUE(data["weekly_winners"].empty());
    ASSERT_EQ(data["last_week_winner"].size(), 1u);
    EXPECT_EQ(data["last_week_winner"][0]["user_score"], 4);
}

TEST_F(TournamentTest, LevelResultsAreCheckedAndOnlineOnesLeftToTheServer) {
    const Login asha = log_in("Asha");
    EXPECT_EQ(level(asha, 201), 400);
    EXPECT_EQ(level(asha, -1), 400);
    // A player may not report online results, because the server records those from the rooms
    // itself.
    EXPECT_EQ(post("/tournaments/results", {{"kites_cut", 3}, {"source", "online"}}, asha.token)
                  .second["error"],
              "server_recorded");
    EXPECT_EQ(post("/tournaments/results", {{"kites_cut", 3}, {"source", "level"}}, "nope").first,
              401);
    // 120 results are accepted with the clock standing still, and the next one is turned away with
    // a 429.
    for (int i = 0; i < 120; ++i) ASSERT_EQ(level(asha, 1), 200) << i;
    EXPECT_EQ(level(asha, 1), 429);
    // 3601 seconds is just over an hour, after which results are taken again.
    now += 3601'000;
    EXPECT_EQ(level(asha, 1), 200);
}

TEST_F(TournamentTest, RoomResultsCountForPlayersLoggedInFromWhereTheyPlayed) {
    const Login asha = log_in("Asha");
    const Login ravi = log_in("Ravi");
    post("/chat/status", {{"status", 2}}, asha.token);  // Asha is online from 127.0.0.1
    // Only the first entry may count. Ravi never set himself online, the third entry comes from an
    // address where Asha is not online, and the last has no valid id; none of them may stop the
    // first from being recorded.
    service->record_match({{asha.id, "127.0.0.1", 6},
                           {ravi.id, "127.0.0.1", 9},
                           {asha.id, "10.1.2.3", 50},
                           {"not-an-id", "127.0.0.1", 3}});
    Json rows;
    // The rows may appear only after record_match() has returned, so the board is asked up to 100
    // times, 20 ms apart, for about two seconds.
    for (int i = 0; i < 100 && rows.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        rows = winners()["daily_winners"];
    }
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["user_id"], asha.id);
    // The score is 6 and not 56, so the entry from the other address was not added.
    EXPECT_EQ(rows[0]["user_score"], 6);
}

TEST(TournamentClockTest, DaysFollowTheZonesClockChanges) {
    const accounts::TournamentClock ny("America/New_York");
    // 2026-03-08 17:00 UTC: noon of the day New York's clocks go forward.
    const auto day = ny.current(accounts::Board::Daily, 1772989200000);
    EXPECT_EQ(ny.local_text(day.start_ms), "2026-03-08 00:00:00");
    // Midnight to midnight is only 23 hours on this day: it starts at 05:00 UTC and, with the
    // clocks an hour forward, ends at 04:00 UTC. Adding a fixed 24 hours would put the end an hour
    // too late.
    EXPECT_EQ(day.end_ms - day.start_ms, 23 * 3600 * 1000);
    const auto week = ny.current(accounts::Board::Weekly, 1772989200000);
    // 8 March is a Sunday, the last day of the week that began on Monday 2 March.
    EXPECT_EQ(ny.local_text(week.start_ms), "2026-03-02 00:00:00");
    // One week ends at the very millisecond the next begins, leaving no gap or overlap between
    // windows.
    EXPECT_EQ(ny.previous(accounts::Board::Weekly, 1772989200000).end_ms, week.start_ms);
    // An unknown zone is an error at construction and does not quietly turn into some other zone.
    EXPECT_THROW(accounts::TournamentClock("Mars/Olympus"), std::runtime_error);
}

}  // namespace
}  // namespace manja::server::testing_support
