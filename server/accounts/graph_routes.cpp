// The graph the game reads: its player's name and picture, anyone's picture, the friends who
// play, and app requests to friends.

#include <algorithm>
#include <atomic>
#include <charconv>
#include <unordered_set>

#include "server/accounts/graph_fields.hpp"
#include "server/accounts/http_helpers.hpp"
#include "server/accounts/pictures.hpp"
#include "server/accounts/routes.hpp"

namespace manja::server::accounts {
namespace {

// These limits count bytes, not characters, so text outside ASCII reaches them sooner.
constexpr std::size_t kMaxRequestText = 512;
constexpr std::size_t kMaxRequestTitle = 128;
constexpr std::size_t kMaxRecipients = 50;

// Builds an absolute address for the picture route below, using the Host the caller sent so that
// the link works from where the caller sits; the socket's own address and port stand in when that
// header is unusable. Account 17 at 200 by 200 gives a path of /17/picture with type=square, the
// one type that route accepts.
std::string picture_url(const httplib::Request& req, AccountId id, int width, int height) {
    const std::string host =
        public_host(req, req.local_addr + ":" + std::to_string(req.local_port));
    return "http://" + host + "/" + id_text(id) +
           "/picture?type=square&height=" + std::to_string(height) +
           "&width=" + std::to_string(width);
}

void me(AccountsContext& ctx, const httplib::Request& req, httplib::Response& res) {
    const auto id = authenticate(ctx, req, res);
    if (!id) return;
    std::string problem;
    const auto fields = parse_fields(req.get_param_value("fields"), problem);
    if (!fields) return refuse(res, 400, "bad_field", problem);
    // The token check yields just an id, so the account row is looked up separately; when it is
    // missing the answer is 401, as for a bad token.
    const auto account = ctx.accounts.find(*id);
    if (!account) return refuse(res, 401, "invalid_token", "the account is gone");
    Json out = Json::object();
    if (fields->id) out["id"] = id_text(*id);
    if (fields->name) out["name"] = account->name;
    if (fields->picture) {
        // The picture sits one level down, under "data". is_silhouette is true when no picture is
        // stored, which is when the picture route draws a generated one instead.
        out["picture"] = {{"data",
                           {{"url", picture_url(req, *id, fields->width, fields->height)},
                            {"width", fields->width},
                            {"height", fields->height},
                            {"is_silhouette", ctx.accounts.picture(*id).empty()}}}};
    }
    reply_json(res, out);
}

// An absent parameter gives 92, while one that is present but unusable gives nullopt, which the
// caller turns into a 400. An empty value, "92px" and 600 all count as unusable.
std::optional<int> side(const httplib::Request& req, const char* key) {
    if (!req.has_param(key)) return 92;
    const std::string text = req.get_param_value(key);
    int v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v < kMinServedSide ||
        v > kMaxServedSide) {
        return std::nullopt;
    }
    return v;
}

// Needs no token, so any caller can fetch any account's picture by its id. The id, type and sizes
// are checked before the account store is asked for anything.
void picture(AccountsContext& ctx, const httplib::Request& req, httplib::Response& res) {
    const auto id = parse_id(req.matches[1].str());
    if (!id) return refuse(res, 400, "bad_id", "an id is 1 to 19 decimal digits");
    if (req.has_param("type") && req.get_param_value("type") != "square") {
        return refuse(res, 400, "bad_type", "only type=square pictures are served");
    }
    const auto width = side(req, "width");
    const auto height = side(req, "height");
    if (!width || !height) return refuse(res, 400, "bad_size", "width and height are 16 to 512");
    if (!ctx.accounts.find(*id)) return refuse(res, 404, "not_found", "no such account");
    const Png stored = ctx.accounts.picture(*id);
    // The generated avatar is asked for at the larger of the two sides: a request for 100 by 200
    // passes 200, and scaled() then fits it to both.
    const auto png = stored.empty()
                         ? std::optional<Png>(generated_avatar(*id, std::max(*width, *height)))
                         : std::optional<Png>(stored);
    const auto out = scaled(*png, *width, *height);
    if (!out) return refuse(res, 500, "server_error", "the stored picture does not decode");
    // Caches may keep a picture for a minute, so a newly changed one can show up that much later.
    // JSON answers are sent with no-store instead.
    res.set_header("Cache-Control", "public, max-age=60");
    res.set_content(reinterpret_cast<const char*>(out->data()), out->size(), "image/png");
}

void friends(AccountsContext& ctx, const httplib::Request& req, httplib::Response& res) {
    const auto id = authenticate(ctx, req, res);
    if (!id) return;
    // Starts as an array so that a player without friends gets an empty list rather than null.
    Json data = Json::array();
    for (const Account& f : ctx.accounts.friends(*id)) {
        data.push_back({{"id", id_text(f.id)}, {"name", f.name}});
    }
    reply_json(res, Json{{"data", data}});
}

// The static seed is taken on the first call: milliseconds times 1000, so 1700000000000 ms starts
// the count at 1700000000000000. Ids keep rising over a restart as long as the clock does not go
// back and fewer than 1000 ids per elapsed millisecond were handed out. The atomic increment gives
// concurrent handlers different numbers.
std::string next_request_id() {
    // Unique within a run and rising across runs: the time the server started, then a count.
    static std::atomic<std::uint64_t> next{static_cast<std::uint64_t>(system_now_ms()) * 1000};
    return std::to_string(next.fetch_add(1));
}

// Sends one message to several friends. The recipients come from the "to" list when the body has
// one, and "filter" is then not read; otherwise a filter selects all friends. Everything is
// validated before the first delivery, so a refused request reaches nobody.
void app_requests(AccountsContext& ctx, const httplib::Request& req, httplib::Response& res) {
    const auto id = authenticate(ctx, req, res);
    if (!id) return;
    const auto body = json_body(req, res);
    if (!body) return;
    const auto message = string_field(*body, "message");
    if (!message || message->empty() || message->size() > kMaxRequestText) {
        return refuse(res, 400, "bad_message", "message is 1 to 512 bytes of text");
    }
    // The title is optional: absent or not a string, it becomes empty instead of causing a
    // refusal.
    const std::string title = string_field(*body, "title").value_or("");
    if (title.size() > kMaxRequestTitle) {
        return refuse(res, 400, "bad_title", "title is at most 128 bytes");
    }
    const std::vector<AccountId> friend_ids = ctx.accounts.friend_ids(*id);
    // The set serves the lookups for each entry of "to"; the vector is kept because the filter
    // branch uses it whole.
    const std::unordered_set<AccountId> friends(friend_ids.begin(), friend_ids.end());
    std::vector<AccountId> to;
    Json ignored = Json::array();
    if (const auto it = body->find("to"); it != body->end()) {
        // The limit applies to the list as sent, before duplicates are dropped.
        if (!it->is_array() || it->empty() || it->size() > kMaxRecipients) {
            return refuse(res, 400, "bad_recipients", "to is a list of 1 to 50 account ids");
        }
        for (const Json& one : *it) {
            const auto who = one.is_string() ? parse_id(one.get<std::string>()) : std::nullopt;
            if (!who) return refuse(res, 400, "bad_id", "an id is 1 to 19 decimal digits");
            // An id that is not a friend's is reported back rather than failing the request,
            // whereas a malformed id refuses it all. With friends 5 and 7, a list of "5", "5", "9"
            // delivers once to 5 and reports 9 as ignored.
            if (!friends.contains(*who)) {
                ignored.push_back(id_text(*who));
            } else if (std::find(to.begin(), to.end(), *who) == to.end()) {
                to.push_back(*who);
            }
        }
    } else {
        const std::string filter = string_field(*body, "filter").value_or("");
        if (filter != "app_users" && filter != "all") {
            return refuse(res, 400, "bad_recipients", "give to, or filter app_users or all");
        }
        to = friend_ids;  // every account is a player
    }
    const auto sender = ctx.accounts.find(*id);
    if (!sender) return refuse(res, 401, "invalid_token", "the account is gone");
    Json delivered = Json::array();
    for (AccountId who : to) {
        // A fresh event for each recipient, because deliver() is handed it by move.
        ChatEvent e;
        e.kind = ChatEvent::Kind::AppRequest;
        e.user = *id;
        e.sender_name = sender->name;
        e.text = *message;
        e.title = title;
        ctx.presence.deliver(who, std::move(e));
        delivered.push_back(id_text(who));
    }
    reply_json(res, Json{{"request", next_request_id()}, {"to", delivered}, {"ignored", ignored}});
}

}  // namespace

// The handlers hold ctx by reference, so it must outlive the server they are registered on.
void add_graph_routes(httplib::Server& http, AccountsContext& ctx) {
    http.Get("/me", [&ctx](const httplib::Request& q, httplib::Response& r) { me(ctx, q, r); });
    http.Get("/me/friends",
             [&ctx](const httplib::Request& q, httplib::Response& r) { friends(ctx, q, r); });
    http.Post("/me/apprequests",
              [&ctx](const httplib::Request& q, httplib::Response& r) { app_requests(ctx, q, r); });
    // The group captures a single path segment, which picture() reads as matches[1]. "/me/picture"
    // lands here too and is refused with 400, since "me" is not a decimal id.
    http.Get(R"(/([^/]+)/picture)",
             [&ctx](const httplib::Request& q, httplib::Response& r) { picture(ctx, q, r); });
}

}  // namespace manja::server::accounts
