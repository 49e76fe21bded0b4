/*
 * Keeps a chat session going over HTTP: sends go out as POST requests, and events come in through
 * a long poll that is renewed as soon as it is answered. Answers don't call the listener directly;
 * push() puts them into inbox_ and Service() delivers them, so it has to be called regularly.
 * Service() also resumes polling after a failure, once next_poll_ has passed. The sending methods
 * refuse while connected_ is false, which both Disconnect() and lost() bring about.
 */
#include "social/chat_client.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "social/account_ids.hpp"
#include "social/account_service.hpp"

namespace manja::social {

namespace {

std::string text_of(const nlohmann::json& j, const char* key) {
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

}  // namespace

ChatClient::ChatClient(ChatListener& listener, AccountService& account)
    : listener_(listener), account_(account) {}

ChatClient::~ChatClient() {
    if (connected_) Disconnect();
    for (const auto id : requests_) account_.http().cancel(id);
}

// Doesn't wait for the service: connected_ turns true at once, and the first poll shows whether
// the token is accepted. OnConnected comes with the next Service(), not from inside this call.
bool ChatClient::Connect(const std::string& user_id) {
    if (!account_.IsLoggedIn()) return false;
    user_id_ = user_id;
    connected_ = true;
    failures_ = 0;
    after_ = 0;
    push({Event::Kind::Connected, {}, 0, {}, {}});
    poll();
    return true;
}

void ChatClient::Disconnect() {
    if (!connected_) return;
    if (account_.IsLoggedIn()) post("/chat/status", R"({"status":0})", "the offline status");
    connected_ = false;
    polling_ = false;
    // Only queued: the listener hears of it at the next Service(), so an owner about to destroy
    // the client has to call that first.
    push({Event::Kind::Disconnected, {}, 0, {}, {}});
}

void ChatClient::push(Event e) {
    if (inbox_.size() >= kInboxLimit) {
        inbox_.pop_front();
        ++dropped_;
    }
    inbox_.push_back(std::move(e));
}

void ChatClient::Service() {
    // Listener calls may send more (a status, a message); they queue behind these.
    if (dropped_ > 0) {
        listener_.DebugReturn(
            2, std::to_string(std::exchange(dropped_, 0)) + " chat events were dropped");
    }
    // The swap leaves inbox_ empty, so events pushed during the listener's calls wait for the next
    // Service() and the loop is bound to end. A listener must not destroy the client from here, as
    // members are still used.
    std::deque<Event> now;
    now.swap(inbox_);
    for (const Event& e : now) {
        switch (e.kind) {
            case Event::Kind::Connected:
                listener_.OnConnected();
                break;
            case Event::Kind::Disconnected:
                listener_.OnDisconnected();
                break;
            case Event::Kind::Status:
                listener_.OnStatusUpdate(e.user, e.status, false, "");
                break;
            case Event::Kind::Message:
                listener_.OnPrivateMessage(e.user, e.text, e.user);
                break;
            case Event::Kind::AppRequest:
                listener_.OnAppRequest(e.extra, e.text);
                break;
            case Event::Kind::Debug:
                listener_.DebugReturn(e.status, e.text);
                break;
        }
    }
    if (connected_ && !polling_ && std::chrono::steady_clock::now() >= next_poll_) poll();
}

void ChatClient::poll() {
    if (!connected_ || polling_) return;
    if (!account_.IsLoggedIn()) {
        lost("the account's login has ended");
        return;
    }
    polling_ = true;
    http::HttpRequest r;
    r.base = account_.base();
    r.target = "/chat/events?after=" + std::to_string(after_) +
               "&wait=" + std::to_string(kPollWaitSeconds);
    r.bearer = account_.access_token();
    // Ten seconds more than the wait asked of the service, 35 against 25, so a poll answered at
    // the end of its wait doesn't time out here.
    r.timeout_seconds = kPollWaitSeconds + 10;
    const http::RequestId id = account_.http().send(
        std::move(r), life_.guard([this](const http::HttpResponse& a) { on_events(a); }));
    requests_.push_back(id);
}

void ChatClient::on_events(const http::HttpResponse& a) {
    polling_ = false;
    if (!connected_) return;
    if (a.status == 401) {
        account_.forget_token();
        lost("the account's login has ended");
        return;
    }
    // With exceptions off, a body that isn't JSON gives a discarded value, which fails is_object()
    // and takes the retry path.
    const auto j = nlohmann::json::parse(a.body, nullptr, false);
    if (!a.ok() || !j.is_object() || !j.contains("events") || !j["events"].is_array()) {
        // The service is away or busy: ask again later, less often each time.
        ++failures_;
        // Failures 1, 2 and 3 in a row give 4, 8 and 16 seconds; from the fourth on the shift
        // gives 32, which min() cuts to 30.
        const int wait = std::min(30, 2 << std::min(failures_, 4));
        next_poll_ = std::chrono::steady_clock::now() + std::chrono::seconds(wait);
        push({Event::Kind::Debug,
              {},
              2,
              "chat events failed (" + (a.status ? std::to_string(a.status) : a.error) +
                  "), trying again in " + std::to_string(wait) + " s",
              {}});
        return;
    }
    failures_ = 0;
    for (const auto& e : j["events"]) {
        if (!e.is_object()) continue;
        // after_ moves on before the kind is looked at, so an event skipped below is not asked for
        // again; max() keeps it from going back if events come out of order.
        if (e.contains("seq") && e["seq"].is_number_integer())
            after_ = std::max(after_, e["seq"].get<std::int64_t>());
        const std::string kind = text_of(e, "kind");
        if (kind == "status") {
            const std::string user = text_of(e, "user");
            if (!valid_account_id(user) || !e.contains("status") ||
                !e["status"].is_number_integer())
                continue;
            push({Event::Kind::Status, user, e["status"].get<int>(), {}, {}});
        } else if (kind == "message") {
            const std::string sender = text_of(e, "sender");
            if (!valid_account_id(sender)) continue;
            push({Event::Kind::Message, sender, 0, text_of(e, "text"), text_of(e, "sender_name")});
        } else if (kind == "apprequest") {
            push({Event::Kind::AppRequest, text_of(e, "sender"), 0, text_of(e, "message"),
                  text_of(e, "sender_name")});
        }
    }
    poll();
}

// Unlike Disconnect(), this posts no offline status, as there is no login left to post it under.
// The reason is queued first, so the listener gets it before OnDisconnected.
void ChatClient::lost(const std::string& why) {
    connected_ = false;
    polling_ = false;
    push({Event::Kind::Debug, {}, 2, why, {}});
    push({Event::Kind::Disconnected, {}, 0, {}, {}});
}

void ChatClient::post(const char* path, std::string body, const char* what) {
    http::HttpRequest r;
    r.method = http::Method::Post;
    r.base = account_.base();
    r.target = path;
    r.body = std::move(body);
    r.content_type = "application/json";
    r.bearer = account_.access_token();
    // A copy, because the answer may come after post() has returned and what is only a pointer.
    const std::string about = what;
    const http::RequestId id =
        account_.http().send(std::move(r), life_.guard([this, about](const http::HttpResponse& a) {
            if (a.ok()) return;
            const auto j = nlohmann::json::parse(a.body, nullptr, false);
            std::string why = a.status ? "status " + std::to_string(a.status) : a.error;
            if (j.is_object()) {
                const std::string code = text_of(j, "error"), message = text_of(j, "message");
                if (!code.empty()) why = code + (message.empty() ? "" : ": " + message);
            }
            push({Event::Kind::Debug, {}, 1, about + " was refused: " + why, {}});
        }));
    requests_.push_back(id);
    // Only the last few ids matter for cancelling; answered ones are simply not found.
    if (requests_.size() > 64) requests_.erase(requests_.begin(), requests_.begin() + 32);
}

bool ChatClient::SetOnlineStatus(int status) {
    if (!connected_) return false;
    post("/chat/status", nlohmann::json{{"status", status}}.dump(), "the status");
    return true;
}

// Ids that fail valid_account_id() are left out without notice, and the request goes out even if
// none remain.
bool ChatClient::AddFriends(const std::vector<std::string>& ids) {
    if (!connected_) return false;
    std::vector<std::string> valid;
    for (const auto& id : ids) {
        if (valid_account_id(id)) valid.push_back(id);
    }
    post("/chat/friends", nlohmann::json{{"ids", valid}}.dump(), "the friends' subscription");
    return true;
}

// True only means the message was handed over for sending; a refusal arrives later as a Debug
// event of level 1. A text of 512 bytes passes, 513 does not.
bool ChatClient::SendPrivateMessage(const std::string& to, const std::string& text) {
    if (!connected_ || !valid_account_id(to) || text.size() > kLongestMessage) return false;
    post("/chat/message", nlohmann::json{{"to", to}, {"text", text}}.dump(), "the message");
    return true;
}

}  // namespace manja::social
