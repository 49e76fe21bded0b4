// Presence and private messages: the caller's status, the friends it watches, messages to a
// friend, and the long poll that brings its events. Who sends is always the token's account.

#include <charconv>
#include <unordered_set>

#include "server/accounts/http_helpers.hpp"
#include "server/accounts/routes.hpp"

namespace manja::server::accounts {
namespace {

constexpr std::size_t kMaxMessageBytes = 512;
// events() turns this into milliseconds for poll(), so a call waits 25000 ms at most.
constexpr int kMaxWaitSeconds = 25;

// The "kind" text tells the client which other fields to expect: a status names its account under
// "user", while the other two name it under "sender" and add the sender's name.
Json event_json(const ChatEvent& e) {
    Json out{{"seq", e.seq}};
    switch (e.kind) {
        case ChatEvent::Kind::Status:
            out["kind"] = "status";
            out["user"] = id_text(e.user);
            out["status"] = e.status;
            break;
        case ChatEvent::Kind::Message:
            out["kind"] = "message";
            out["sender"] = id_text(e.user);
            out["sender_name"] = e.sender_name;
            out["text"] = e.text;
            break;
        case ChatEvent::Kind::AppRequest:
            out["kind"] = "apprequest";
            out["sender"] = id_text(e.user);
            out["sender_name"] = e.sender_name;
            out["message"] = e.text;
            out["title"] = e.title;
            break;
    }
    return out;
}

void status(AccountsContext& ctx, const httplib::Request& req, httplib::Response& res) {
    // Here and in the other handlers, an empty result from authenticate() or json_body() returns
    // without a refusal, so those helpers, which are given res, must have written the reply.
    const auto id = authenticate(ctx, req, res);
    if (!id) return;
    const auto body = json_body(req, res);
    if (!body) return;
    const auto it = body->find("status");
    // The type is tested before the value, so 2.0 or "2" is refused. Only the two known values
    // pass, which also means get<int>() below cannot overflow.
    if (it == body->end() || !it->is_number_integer() ||
        (*it != kStatusOnline && *it != kStatusOffline)) {
        return refuse(res, 400, "bad_status", "status is 2 (online) or 0 (offline)");
    }
    // The address goes along with the status because match results are later accepted only for an
    // account online from the address it played from.
    ctx.presence.set_status(*id, it->get<int>(), remote_ip(req));
    reply_json(res, Json::object());
}

void watch(AccountsContext& ctx, const httplib::Request& req, httplib::Response& res) {
    const auto id = authenticate(ctx, req, res);
    if (!id) return;
    const auto body = json_body(req, res);
    if (!body) return;
    const auto it = body->find("ids");
    if (it == body->end() || !it->is_array() || it->size() > AccountStore::kMaxFriends) {
        return refuse(res, 400, "bad_ids", "ids is a list of at most 5000 account ids");
    }
    // The friend list is read once and looked up in a set, rather than asking the database about
    // each id in the request.
    const auto ids = ctx.accounts.friend_ids(*id);
    const std::unordered_set<AccountId> friends(ids.begin(), ids.end());
    std::vector<AccountId> kept;
    Json kept_json = Json::array();
    Json ignored = Json::array();
    for (const Json& one : *it) {
        const auto who = one.is_string() ? parse_id(one.get<std::string>()) : std::nullopt;
        // One malformed id refuses the whole request before subscribe() is reached, so nothing has
        // changed. A well-formed id that is no friend is only reported: with friends 7 and 9, the
        // ids "7" and "12" give subscribed "7" and ignored "12".
        if (!who) return refuse(res, 400, "bad_id", "an id is 1 to 19 decimal digits");
        if (!friends.contains(*who)) {
            ignored.push_back(id_text(*who));
        } else {
            kept.push_back(*who);
            kept_json.push_back(id_text(*who));
        }
    }
    ctx.presence.subscribe(*id, kept);
    reply_json(res, Json{{"subscribed", kept_json}, {"ignored", ignored}});
}

void message(AccountsContext& ctx, const httplib::Request& req, httplib::Response& res) {
    const auto id = authenticate(ctx, req, res);
    if (!id) return;
    const auto body = json_body(req, res);
    if (!body) return;
    const auto to_text = string_field(*body, "to");
    const auto to = to_text ? parse_id(*to_text) : std::nullopt;
    if (!to) return refuse(res, 400, "bad_id", "to is an account id of 1 to 19 decimal digits");
    const auto text = string_field(*body, "text");
    // The limit counts bytes, not characters: 256 letters of two bytes each in UTF-8 just fit.
    if (!text || text->empty() || text->size() > kMaxMessageBytes) {
        return refuse(res, 400, "bad_text", "text is 1 to 512 bytes");
    }
    // Writing to oneself is refused before the friendship query is made.
    if (*to == *id || !ctx.accounts.are_friends(*id, *to)) {
        return refuse(res, 403, "not_friends", "messages go only between friends");
    }
    // The name shown to the receiver comes from the store, not from the request, so a sender
    // cannot choose it.
    const auto sender = ctx.accounts.find(*id);
    if (!sender) return refuse(res, 401, "invalid_token", "the account is gone");
    ChatEvent e;
    e.kind = ChatEvent::Kind::Message;
    e.user = *id;
    e.sender_name = sender->name;
    e.text = *text;
    ctx.presence.deliver(*to, std::move(e));
    reply_json(res, Json::object());
}

// Reads a number that must fill the whole parameter. A missing parameter gives the fallback, a
// malformed one nullopt, so callers can tell them apart. "25" gives 25; an empty value, "25s",
// "+5" and a number too large for T are refused. "-1" fails for an unsigned T but parses for int,
// which is why events() also tests wait for being negative.
template <class T>
std::optional<T> whole_param(const httplib::Request& req, const char* key, T fallback) {
    if (!req.has_param(key)) return fallback;
    const std::string text = req.get_param_value(key);
    T v{};
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return v;
}

void events(AccountsContext& ctx, const httplib::Request& req, httplib::Response& res) {
    const auto id = authenticate(ctx, req, res);
    if (!id) return;
    const auto after = whole_param<std::uint64_t>(req, "after", 0);
    if (!after) return refuse(res, 400, "bad_after", "after is a whole number");
    const auto wait = whole_param<int>(req, "wait", 0);
    if (!wait || *wait < 0 || *wait > kMaxWaitSeconds) {
        return refuse(res, 400, "bad_wait", "wait is 0 to 25 seconds");
    }
    Json list = Json::array();
    // This call may hold its worker thread for the whole wait, and the size of the pool allows for
    // that.
    for (const ChatEvent& e : ctx.presence.poll(*id, *after, *wait * 1000, remote_ip(req))) {
        list.push_back(event_json(e));
    }
    reply_json(res, Json{{"events", list}});
}

}  // namespace

// The handlers keep a reference to ctx, so it must outlive the server. AccountsService sees to
// this by declaring ctx_ before http_, which destroys http_ first.
void add_chat_routes(httplib::Server& http, AccountsContext& ctx) {
    http.Post("/chat/status",
              [&ctx](const httplib::Request& q, httplib::Response& r) { status(ctx, q, r); });
    http.Post("/chat/friends",
              [&ctx](const httplib::Request& q, httplib::Response& r) { watch(ctx, q, r); });
    http.Post("/chat/message",
              [&ctx](const httplib::Request& q, httplib::Response& r) { message(ctx, q, r); });
    http.Get("/chat/events",
             [&ctx](const httplib::Request& q, httplib::Response& r) { events(ctx, q, r); });
}

}  // namespace manja::server::accounts
