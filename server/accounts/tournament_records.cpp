/*
 * Builds the JSON objects for a tournament event and for a player's standing. Times are turned
 * into text in the tournament's zone through the clock passed in, which takes milliseconds. Both
 * functions work from their arguments alone and touch no store.
 */
#include "server/accounts/tournament_records.hpp"

namespace manja::server::accounts {

nlohmann::json event_data(Board board, const Window& window, const TournamentClock& clock,
                          std::int64_t now_ms, const nlohmann::json& last_winner) {
    const bool daily = board == Board::Daily;
    // The window's start in seconds names the event, so repeated requests in one window give the
    // same id: a daily start of 1704067200000 gives "daily-1704067200". On a Monday both boards
    // start at the same instant, and the prefix in id tells them apart.
    const std::string start = std::to_string(window.start_ms / 1000);
    return {
        {"id", (daily ? "daily-" : "weekly-") + start},
        {"event_id", start},
        {"heading", daily ? "Daily Tournament" : "Weekly Tournament"},
        {"body_text", daily ? "Cut the most kites today to win the daily tournament."
                            : "Cut the most kites this week to win the weekly tournament."},
        {"status", 1},
        {"start_date", clock.local_text(window.start_ms)},
        {"end_date", clock.local_text(window.end_ms)},
        {"event_type", daily ? 1 : 2},
        {"server_time", clock.local_text(now_ms)},
        {"winner_json", last_winner.is_null() ? std::string() : last_winner.dump()},
    };
}

// The rank fills both id and user_rank, while the account number goes as text into user_id and
// data_user_id.
nlohmann::json winners_data(const Standing& s, const TournamentClock& clock,
                            const std::string& picture_host) {
    const std::string id = std::to_string(s.account);
    return {
        {"id", s.rank},
        {"user_id", id},
        {"user_fname", s.name},
        {"user_lname", ""},
        {"user_name", s.name},
        {"user_email_id", ""},
        {"user_mobile_no", ""},
        {"user_password", ""},
        {"user_location", ""},
        {"user_verification_status", ""},
        {"user_profile_img",
         "http://" + picture_host + "/" + id + "/picture?type=square&height=92&width=92"},
        {"user_creation_time", clock.local_text(s.created_at * 1000)},
        {"user_updated_time", clock.local_text(s.updated_at * 1000)},
        {"user_time_stamp", ""},
        {"data_user_id", id},
        {"user_score", s.kites_cut},
        {"user_rank", s.rank},
    };
}

}  // namespace manja::server::accounts
