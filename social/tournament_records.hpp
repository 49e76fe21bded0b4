#pragma once
// The tournament server's records, with the wire's field names, and how they are read from its
// JSON answers. A field that is missing or of another type reads as its default.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace manja::social {

struct EventData {
    std::string id, event_id, heading, body_text;
    int status = 0;  // 1 = running
    std::string start_date, end_date;
    int event_type = 0;
    std::string server_time, winner_json;
};

struct WinnersData {
    int id = 0;
    std::string user_id, user_fname, user_lname, user_name, user_email_id, user_mobile_no,
        user_password, user_location, user_verification_status, user_profile_img,
        user_creation_time, user_updated_time, user_time_stamp, data_user_id;
    int user_score = 0;  // kites cut
    int user_rank = 0;   // 1-based
};

struct UserData {
    std::string id, user_id, user_fname, user_lname, user_name, user_email_id, user_mobile_no,
        user_password, user_location, user_verification_status, user_profile_img,
        user_creation_time, user_updated_time, user_time_stamp;
};

struct UserDataFinal {
    UserData user_data;
};

struct EventDescription1 {
    std::optional<std::vector<EventData>> weekly, daily, last_week_winner;
};

struct EventDataTest {
    bool error = false;
    std::string message;
    EventDescription1 data;
};

struct GetWinner {
    std::optional<std::vector<WinnersData>> weekly_winners, daily_winners, yesterday_winner,
        last_week_winner;
    WinnersData user_weekly_rank, user_daily_rank;
};

struct GetWinnerTest {
    bool error = false;
    std::string message;
    GetWinner data;
};

struct TestClass {
    std::string name;
};

EventDataTest read_events(const nlohmann::json& j);
// The caller's own rows come as "user_daily_rank"/"user_weekly_rank" or, from the game's own
// server, "own_daily"/"own_weekly".
GetWinnerTest read_winners(const nlohmann::json& j);

// True when `list` is present, non-empty and its first event is running.
bool running(const std::optional<std::vector<EventData>>& list);
bool has_rows(const std::optional<std::vector<WinnersData>>& list);
bool has_rows(const std::optional<std::vector<EventData>>& list);

}  // namespace manja::social
