// The tournament boards: results of levels posted by players, the running windows, the top
// ten with the caller's own place, last window's winners, and a winner's claim.

#include <regex>

#include "server/accounts/http_helpers.hpp"
#include "server/accounts/routes.hpp"
#include "server/accounts/tournament_records.hpp"

namespace manja::server::accounts {
namespace {

constexpr int kMaxLevelKites = 200;  // more than any level's target
// The refusal texts below spell out 120, 200 and 512, so a changed limit needs its text changed
// too.
constexpr std::size_t kLevelResultsPerHour = 120;
constexpr std::size_t kBoardRows = 10;
constexpr std::size_t kMaxAddressBytes = 512;

Json envelope(Json data) {
    return Json{{"error", false}, {"message", ""}, {"data", std::move(data)}};
}

// Gives public_host the address and port this connection came in on as its second argument. The
// result becomes the host of the picture links.
std::string host_of(const httplib::Request& req) {
    return public_host(req, req.local_addr + ":" + std::to_string(req.local_port));
}

// Stores a level result for the signed-in player. The bare returns rely on authenticate and
// json_body having put the refusal on res.
void post_result(AccountsContext& ctx, const httplib::Request& req, httplib::Response& res) {
    const auto id = authenticate(ctx, req, res);
    if (!id) return;
    const auto body = json_body(req, res);
    if (!body) return;
    const auto kites = body->find("kites_cut");
    // The order matters: the field must exist before it is read, and be an integer before it is
    // compared. 3.5 and "3" are refused, 0 and 200 pass. The range check also keeps the later
    // get<int> from overflowing.
    if (kites == body->end() || !kites->is_number_integer() || *kites < 0 ||
        *kites > kMaxLevelKites) {
        return refuse(res, 400, "bad_kites_cut", "kites_cut is a whole number 0 to 200");
    }
    // A missing source becomes an empty string and ends in the bad_source refusal below.
    const std::string source = string_field(*body, "source").value_or("");
    if (source == "online") {
        return refuse(res, 403, "server_recorded",
                      "online matches are recorded by the server that held the room");
    }
    if (source != "level") return refuse(res, 400, "bad_source", "source is level or online");
    const std::int64_t now = ctx.now_ms();
    // Counts over a sliding hour, not a clock hour. With 119 results in it this one is stored as
    // the 120th; the next is refused until an old one drops out.
    if (ctx.results.count_since(*id, ResultSource::Level, now - 3600 * 1000) >=
        kLevelResultsPerHour) {
        return refuse(res, 429, "too_many_results", "at most 120 level results an hour");
    }
    ctx.results.record(*id, kites->get<int>(), ResultSource::Level, now);
    reply_json(res, Json::object());
}

// The leader of a window as an array of one row, or an empty array when nobody has a result in it.
Json first_of(AccountsContext& ctx, Board board, const Window& window, const std::string& host) {
    const auto top = ctx.results.top(board, window, 1);
    if (top.empty()) return Json::array();
    return Json::array({winners_data(top.front(), ctx.tournament, host)});
}

void events(AccountsContext& ctx, const httplib::Request& req, httplib::Response& res) {
    // Read once, so both boards and server_time describe the same instant even when midnight
    // passes during the request.
    const std::int64_t now = ctx.now_ms();
    const std::string host = host_of(req);
    Json data = Json::object();
    for (const Board board : {Board::Daily, Board::Weekly}) {
        const Json last = first_of(ctx, board, ctx.tournament.previous(board, now), host);
        // Each board is an array holding one event. Without a former winner a null goes in, which
        // event_data turns into an empty winner_json.
        data[board == Board::Daily ? "daily" : "weekly"] =
            Json::array({event_data(board, ctx.tournament.current(board, now), ctx.tournament, now,
                                    last.empty() ? Json() : last.front())});
    }
    reply_json(res, envelope(std::move(data)));
}

void winners(AccountsContext& ctx, const httplib::Request& req, httplib::Response& res) {
    const std::int64_t now = ctx.now_ms();
    const std::string host = host_of(req);
    // Signing in is optional here: without a caller the boards are still sent and the own fields
    // stay null.
    const auto caller = optional_account(ctx, req);
    Json data = Json::object();
    for (const Board board : {Board::Daily, Board::Weekly}) {
        const bool daily = board == Board::Daily;
        const Window window = ctx.tournament.current(board, now);
        Json rows = Json::array();
        for (const Standing& s : ctx.results.top(board, window, kBoardRows)) {
            rows.push_back(winners_data(s, ctx.tournament, host));
        }
        data[daily ? "daily_winners" : "weekly_winners"] = std::move(rows);
        data[daily ? "yesterday_winner" : "last_week_winner"] =
            first_of(ctx, board, ctx.tournament.previous(board, now), host);
        Json own;  // null unless the caller has a result in the window
        if (caller) {
            // Looked up apart from the rows above, so a caller's place does not depend on being
            // among the ten listed.
            if (const auto s = ctx.results.standing_of(*caller, board, window)) {
                own = winners_data(*s, ctx.tournament, host);
            }
        }
        // The same row goes out under two keys, so it is copied and not moved.
        data[daily ? "own_daily" : "own_weekly"] = own;
        data[daily ? "user_daily_rank" : "user_weekly_rank"] = own;
    }
    reply_json(res, envelope(std::move(data)));
}

// Checks the shape only. regex_match needs the whole text to fit, so one letter anywhere refuses
// it. The pattern is compiled once, on the first call.
bool plausible_phone(const std::string& text) {
    static const std::regex kPhone(R"(\+?[0-9][0-9 ()\-]{8,30})");
    return std::regex_match(text, kPhone);
}

// Takes the winner's address and phone number for the window that closed last. The fields are
// checked before the results are queried, so a malformed claim costs no lookup.
void claim(AccountsContext& ctx, const httplib::Request& req, httplib::Response& res) {
    const auto id = authenticate(ctx, req, res);
    if (!id) return;
    const auto body = json_body(req, res);
    if (!body) return;
    const std::string board_name = string_field(*body, "board").value_or("");
    if (board_name != "daily" && board_name != "weekly") {
        return refuse(res, 400, "bad_board", "board is daily or weekly");
    }
    const auto address = string_field(*body, "address");
    // size() counts bytes, so an address in a script with multi-byte characters reaches the limit
    // with fewer than 512 of them.
    if (!address || address->empty() || address->size() > kMaxAddressBytes) {
        return refuse(res, 400, "bad_address", "address is 1 to 512 bytes");
    }
    const auto mobile = string_field(*body, "mobile");
    if (!mobile || !plausible_phone(*mobile)) {
        return refuse(res, 400, "bad_mobile", "mobile is a phone number of 10 to 32 characters");
    }
    const Board board = board_name == "daily" ? Board::Daily : Board::Weekly;
    // The window comes from the server's clock, not from the request. Yesterday's daily win can
    // therefore be claimed until the next local midnight, after which previous() names another
    // day.
    const Window last = ctx.tournament.previous(board, ctx.now_ms());
    const auto top = ctx.results.top(board, last, 1);
    // An empty board has no winner, and front() may not be called on it, so that test comes first.
    if (top.empty() || top.front().account != *id) {
        return refuse(res, 403, "not_winner",
                      board_name == "daily" ? "you did not win yesterday's tournament"
                                            : "you did not win last week's tournament");
    }
    ctx.results.claim(board, last, *id, *address, *mobile, ctx.now_s());
    reply_json(res, Json::object());
}

}  // namespace

// The handlers keep a reference to ctx, so it must outlive the server. httplib runs them on its
// worker threads, so several can use ctx at once.
void add_tournament_routes(httplib::Server& http, AccountsContext& ctx) {
    http.Post("/tournaments/results",
              [&ctx](const httplib::Request& q, httplib::Response& r) { post_result(ctx, q, r); });
    http.Get("/tournaments/events",
             [&ctx](const httplib::Request& q, httplib::Response& r) { events(ctx, q, r); });
    http.Get("/tournaments/winners",
             [&ctx](const httplib::Request& q, httplib::Response& r) { winners(ctx, q, r); });
    http.Post("/tournaments/claim",
              [&ctx](const httplib::Request& q, httplib::Response& r) { claim(ctx, q, r); });
}

}  // namespace manja::server::accounts
