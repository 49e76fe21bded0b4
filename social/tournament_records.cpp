/*
 * Turns the tournament server's JSON answers into plain records. read_events and read_winners take
 * the error flag and message from the top level, then pass the "data" object to list_of, which
 * builds each list with event_of or winner_of. Those fill single records through str and num,
 * which put a default in place of a value they cannot use. The small tests at the end let callers
 * ask about a list without first checking that it is there.
 */
#include "social/tournament_records.hpp"

#include <nlohmann/json.hpp>

namespace manja::social {

namespace {

// Whole numbers are accepted as text, so an id sent as 42 or as "42" reads the same. Null,
// booleans and fractions give an empty string.
std::string str(const nlohmann::json& j, const char* k) {
    if (!j.contains(k)) return {};
    const auto& v = j[k];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    return {};
}

// Numbers sent as text are accepted too. stoi reads leading digits, so "12" and "12 cuts" both
// give 12; text without a number, or one too large for int, makes it throw and gives 0. A JSON
// fraction such as 3.5 also gives 0.
int num(const nlohmann::json& j, const char* k) {
    if (!j.contains(k)) return 0;
    const auto& v = j[k];
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_string()) {
        try {
            return std::stoi(v.get<std::string>());
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

EventData event_of(const nlohmann::json& j) {
    EventData e;
    e.id = str(j, "id");
    e.event_id = str(j, "event_id");
    e.heading = str(j, "heading");
    e.body_text = str(j, "body_text");
    e.status = num(j, "status");
    e.start_date = str(j, "start_date");
    e.end_date = str(j, "end_date");
    e.event_type = num(j, "event_type");
    e.server_time = str(j, "server_time");
    e.winner_json = str(j, "winner_json");
    return e;
}

WinnersData winner_of(const nlohmann::json& j) {
    WinnersData w;
    // list_of passes objects only, but the caller's own rows come here unchecked, so a null row
    // has to give an empty record.
    if (!j.is_object()) return w;
    w.id = num(j, "id");
    w.user_id = str(j, "user_id");
    w.user_fname = str(j, "user_fname");
    w.user_lname = str(j, "user_lname");
    w.user_name = str(j, "user_name");
    w.user_verification_status = str(j, "user_verification_status");
    w.user_profile_img = str(j, "user_profile_img");
    w.user_creation_time = str(j, "user_creation_time");
    w.user_updated_time = str(j, "user_updated_time");
    w.user_time_stamp = str(j, "user_time_stamp");
    w.data_user_id = str(j, "data_user_id");
    w.user_score = num(j, "user_score");
    w.user_rank = num(j, "user_rank");
    // A player's e-mail, phone, password and location are never kept by the game.
    return w;
}

// An absent list and an empty one stay apart: a missing key or a value that is no array gives
// nullopt, while [] gives an empty vector. Elements that are not objects are dropped and the rest
// keep their order, so [{...}, null, {...}] gives two records.
template <class T, class Read>
std::optional<std::vector<T>> list_of(const nlohmann::json& j, const char* k, Read read) {
    if (!j.is_object() || !j.contains(k) || !j[k].is_array()) return std::nullopt;
    std::vector<T> out;
    for (const auto& e : j[k]) {
        if (e.is_object()) out.push_back(read(e));
    }
    return out;
}

// Only a JSON true counts as an error; 1, "true" or a missing key read as false. A false flag
// therefore does not show that data came with the answer.
bool flag(const nlohmann::json& j) {
    return j.is_object() && j.contains("error") && j["error"].is_boolean() &&
           j["error"].get<bool>();
}

}  // namespace

EventDataTest read_events(const nlohmann::json& j) {
    EventDataTest t;
    t.error = flag(j);
    if (j.is_object()) t.message = str(j, "message");
    // Without "data" this is a null value, and each list_of below then gives nullopt. The
    // conditional yields a temporary, which the const reference keeps alive to the end of the
    // function.
    const nlohmann::json& d = j.is_object() && j.contains("data") ? j["data"] : nlohmann::json();
    t.data.daily = list_of<EventData>(d, "daily", event_of);
    t.data.weekly = list_of<EventData>(d, "weekly", event_of);
    t.data.last_week_winner = list_of<EventData>(d, "last_week_winner", event_of);
    return t;
}

GetWinnerTest read_winners(const nlohmann::json& j) {
    GetWinnerTest t;
    t.error = flag(j);
    if (j.is_object()) t.message = str(j, "message");
    const nlohmann::json& d = j.is_object() && j.contains("data") ? j["data"] : nlohmann::json();
    t.data.daily_winners = list_of<WinnersData>(d, "daily_winners", winner_of);
    t.data.weekly_winners = list_of<WinnersData>(d, "weekly_winners", winner_of);
    t.data.yesterday_winner = list_of<WinnersData>(d, "yesterday_winner", winner_of);
    t.data.last_week_winner = list_of<WinnersData>(d, "last_week_winner", winner_of);
    if (d.is_object()) {
        // The presence of a name decides, not its content: if the first name is there, the second
        // is not looked at. With neither, the record keeps rank 0, which no real 1-based rank
        // uses.
        const auto own = [&](const char* spec_name, const char* server_name) {
            if (d.contains(spec_name)) return winner_of(d[spec_name]);
            if (d.contains(server_name)) return winner_of(d[server_name]);
            return WinnersData{};
        };
        t.data.user_daily_rank = own("user_daily_rank", "own_daily");
        t.data.user_weekly_rank = own("user_weekly_rank", "own_weekly");
    }
    return t;
}

bool running(const std::optional<std::vector<EventData>>& list) {
    // Only the first event is looked at, so a list with statuses 0, 1 is not running. The order of
    // the tests keeps front() off an absent or empty list.
    return list && !list->empty() && list->front().status == 1;
}

// Absent and empty lists count the same here, for callers that only need to know whether there is
// something to show.
bool has_rows(const std::optional<std::vector<WinnersData>>& list) {
    return list && !list->empty();
}

bool has_rows(const std::optional<std::vector<EventData>>& list) {
    return list && !list->empty();
}

}  // namespace manja::social
