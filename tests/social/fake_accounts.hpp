/*
 * Answers the game's login, graph, presence, chat and tournament requests over loopback HTTP,
 * while a test prepares and reads the same data from its own thread. A login runs from
 * /oauth/authorize, which stores a one-time code, through /oauth/token, which swaps it for a
 * token, to caller(), which turns the token back into an account id. Chat goes through push(): a
 * message or status change is appended to the receiver's log, and a /chat/events request waiting
 * on cv_ wakes to collect it. The maps and lists behind this are shared between threads and
 * guarded by m_.
 */
#pragma once
// A stand-in for the accounts service of manja-server, on loopback, answering the agreed paths
// and shapes from memory: the login with PKCE (GET /oauth/authorize?...&as=<id> plays the
// player's browser: it logs in as that account and consents), the graph, presence and private
// messages with a long poll, app requests and the tournament records.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/art/image.hpp"
#include "platform/http/pkce.hpp"
#include "platform/http/url.hpp"
#include "platform/render/png.hpp"
#include "tests/platform/http/fake_http_server.hpp"

namespace manja::testing {

// The public methods lock m_ themselves, except base(). The private helpers push(),
// publish_status() and caller() expect it to be held already. std::mutex is not recursive, so a
// route that holds the lock must use these helpers and not a public method such as set_status().
class FakeAccounts {
  public:
    using json = nlohmann::json;

    FakeAccounts() {
        // Routes are registered before the server starts, so the first request already finds its
        // handler. Both run in the constructor body, when the members the handlers use exist.
        routes();
        http_.start();
    }
    ~FakeAccounts() {
        {
            // The flag changes under the lock, so a poll cannot test it, miss the notification and
            // then sleep. Waking the polls before stop() lets them answer at once instead of using
            // up their wait.
            std::lock_guard lock(m_);
            closing_ = true;
        }
        cv_.notify_all();
        http_.stop();
    }

    std::string base() const { return http_.base(); }

    void add_user(const std::string& id, const std::string& name) {
        std::lock_guard lock(m_);
        users_[id].name = name;
    }
    void befriend(const std::string& a, const std::string& b) {
        std::lock_guard lock(m_);
        // Friendship is stored on both sides, because the friends list and the message check look
        // only at the caller's own set. Repeating a pair changes nothing.
        users_[a].friends.insert(b);
        users_[b].friends.insert(a);
    }
    // A token for `id`, as a finished login would give.
    std::string token_for(const std::string& id) {
        std::lock_guard lock(m_);
        // The counter makes tokens differ even for one account: two calls for id 5 on a fresh
        // object give tok-5-1 and tok-5-2, and both stay valid side by side.
        const std::string t = "tok-" + id + "-" + std::to_string(++issued_);
        tokens_[t] = id;
        return t;
    }
    void revoke_all() {
        std::lock_guard lock(m_);
        // Later requests with an old token get 401. A poll already waiting has passed its token
        // check and still finishes, and a login code not yet exchanged can still become a new
        // token.
        tokens_.clear();
    }
    // A status event for the subscribers of `id`, as the service sends when a friend's poll
    // stops (offline) or starts.
    void set_status(const std::string& id, int status) {
        std::lock_guard lock(m_);
        publish_status(id, status);
    }
    // A private message from `from` to `to`, as the service delivers it (sender stamped).
    void deliver_message(const std::string& from, const std::string& to, const std::string& text) {
        std::lock_guard lock(m_);
        push(to, {{"kind", "message"},
                  {"sender", from},
                  {"sender_name", users_[from].name},
                  {"text", text}});
    }
    void set_records(json events, json winners) {
        std::lock_guard lock(m_);
        // Both values are whole response bodies, sent back unchanged by the two board routes, so
        // they need the same envelope as the defaults of events_ and winners_.
        events_ = std::move(events);
        winners_ = std::move(winners);
    }
    // The level results posted, each as {"caller": id, "body": what came}.
    std::vector<json> results() {
        std::lock_guard lock(m_);
        // Returns a copy made under the lock, so a test can walk through it while server threads
        // add more results.
        return results_;
    }
    // Refuses every result from now on with `status` and `code`, as the service does past its
    // hourly limit.
    void refuse_results(int status, const std::string& code) {
        std::lock_guard lock(m_);
        results_refusal_ = {status, code};
    }
    void set_claim_answer(int status) {
        std::lock_guard lock(m_);
        claim_status_ = status;
    }
    std::vector<json> claims() {
        std::lock_guard lock(m_);
        return claims_;
    }
    std::vector<json> messages_to(const std::string& id) {
        std::lock_guard lock(m_);
        std::vector<json> out;
        for (const auto& e : users_[id].log) {
            // The log mixes chat messages with status events, so the status events are filtered
            // out here. Messages count as soon as they are queued, whether or not the receiver has
            // polled for them.
            if (e["kind"] == "message") out.push_back(e);
        }
        return out;
    }
    std::vector<json> app_requests() {
        std::lock_guard lock(m_);
        return app_requests_;
    }
    int status_of(const std::string& id) {
        std::lock_guard lock(m_);
        return users_[id].status;
    }

  private:
    struct User {
        std::string name;
        // subscribers holds the ids that asked to follow this user through /chat/friends. It is
        // separate from friends: befriending alone sends no status events.
        std::set<std::string> friends, subscribers;
        int status = 0;
        std::vector<json> log;  // every event ever queued for this user, with its seq
    };
    // What a login must prove when it exchanges its code: the verifier has to hash to challenge,
    // and the redirect has to be the same text as before.
    struct Code {
        std::string id, challenge, redirect;
    };

    static void refuse(httplib::Response& res, int status, const std::string& code,
                       const std::string& message) {
        res.status = status;
        res.set_content(json{{"error", code}, {"message", message}}.dump(), "application/json");
    }
    static void answer(httplib::Response& res, const json& j) {
        res.set_content(j.dump(), "application/json");
    }

    // Under the lock.
    void push(const std::string& to, json e) {
        // One counter serves the logs of all users, so numbers within a log rise but may have
        // gaps. If user 2 gets event 1 and user 1 gets event 2, the next event for user 2 is 3.
        e["seq"] = ++seq_;
        users_[to].log.push_back(std::move(e));
        // Wakes the waiting polls of all users; each checks its own log again and goes back to
        // waiting if nothing there is new.
        cv_.notify_all();
    }
    void publish_status(const std::string& id, int status) {
        // The status is stored before the events go out and is kept even with no subscribers, so
        // someone who subscribes later still receives the current value.
        users_[id].status = status;
        for (const auto& s : users_[id].subscribers)
            push(s, {{"kind", "status"}, {"user", id}, {"status", status}});
    }
    // Gives the account id behind the bearer token, or an empty string when the header is missing,
    // has another scheme or carries an unknown token. Routes that need a login turn the empty
    // string into a 401.
    std::string caller(const httplib::Request& req) {
        const std::string h = req.get_header_value("Authorization");
        if (!h.starts_with("Bearer ")) return {};
        const auto it = tokens_.find(h.substr(7));
        return it == tokens_.end() ? std::string() : it->second;
    }

    void routes() {
        httplib::Server& s = http_.server();
        s.Get("/oauth/authorize", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_);
            const std::string redirect = req.get_param_value("redirect_uri");
            const std::string state = req.get_param_value("state");
            if (!redirect.starts_with("http://127.0.0.1:") ||
                req.get_param_value("code_challenge_method") != "S256" ||
                req.get_param_value("client_id") != "manja-game")
                return refuse(res, 400, "invalid_request", "bad authorisation request");
            // Plays a player who declines: the game gets its state back with an error, and no code
            // is issued. The request checks come first, so a malformed request is refused even
            // with deny set.
            if (req.has_param("deny")) {
                res.set_redirect(redirect +
                                 "?error=access_denied&state=" + http::url_encode(state));
                return;
            }
            // Codes and tokens share one counter, so a first login as account 5 gets code1 and
            // then tok-5-2.
            const std::string code = "code" + std::to_string(++issued_);
            codes_[code] = {req.get_param_value("as"), req.get_param_value("code_challenge"),
                            redirect};
            res.set_redirect(redirect + "?code=" + code + "&state=" + http::url_encode(state));
        });
        s.Post("/oauth/token", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_);
            const auto f = http::parse_query(req.body);
            const auto get = [&](const char* k) {
                const auto it = f.find(k);
                return it == f.end() ? std::string() : it->second;
            };
            const auto it = codes_.find(get("code"));
            if (it == codes_.end() || get("grant_type") != "authorization_code")
                return refuse(res, 400, "invalid_grant", "unknown code");
            // Copied because the erase below ends the life of the map entry. The code is erased
            // before the verifier is checked, so a failed attempt uses it up too and a retry needs
            // a new authorisation.
            const Code c = it->second;
            codes_.erase(it);
            if (http::s256_challenge(get("code_verifier")) != c.challenge ||
                get("redirect_uri") != c.redirect)
                return refuse(res, 400, "invalid_grant", "the verifier does not match");
            const std::string t = "tok-" + c.id + "-" + std::to_string(++issued_);
            tokens_[t] = c.id;
            answer(res, {{"access_token", t},
                         {"token_type", "Bearer"},
                         {"expires_in", 3600},
                         {"user_id", c.id}});
        });
        s.Post("/oauth/revoke", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_);
            // An unknown or absent token erases nothing and still gets a normal answer, so logging
            // out twice works.
            tokens_.erase(http::parse_query(req.body)["token"]);
            answer(res, json::object());
        });
        s.Get("/me", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_);
            const std::string me = caller(req);
            if (me.empty()) return refuse(res, 401, "invalid_token", "no such token");
            // Only a fields value of exactly "name" returns the profile. Other values, or none,
            // return the picture record, whose URL leads back to the picture route below.
            if (req.get_param_value("fields") == "name")
                return answer(res, {{"id", me}, {"name", users_[me].name}});
            answer(res,
                   {{"picture",
                     {{"data",
                       {{"url", base() + "/" + me + "/picture?type=square&height=200&width=200"},
                        {"width", 200},
                        {"height", 200}}}}}});
        });
        s.Get("/me/friends", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_);
            const std::string me = caller(req);
            if (me.empty()) return refuse(res, 401, "invalid_token", "no such token");
            json data = json::array();
            // The set orders ids as text, so the friends list comes back sorted that way, with
            // "10" before "2", whatever order they were befriended in.
            for (const auto& f : users_[me].friends)
                data.push_back({{"id", f}, {"name", users_[f].name}});
            answer(res, {{"data", data}});
        });
        s.Get(R"(/(\d+)/picture)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_);
            // Uses contains() because users_[id] would create the account being asked about. Known
            // accounts share one 4x4 image, whatever size the query names.
            if (!users_.contains(req.matches[1].str()))
                return refuse(res, 404, "not_found", "no such account");
            const auto png = render::encode_png(art::Image(4, 4, {200, 40, 40, 255}));
            res.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        s.Post("/me/apprequests", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_);
            const std::string me = caller(req);
            if (me.empty()) return refuse(res, 401, "invalid_token", "no such token");
            // With exceptions turned off, a body that is not JSON is stored as a discarded value
            // instead of throwing out of the handler.
            app_requests_.push_back(json::parse(req.body, nullptr, false));
            answer(res, {{"request", "1"}, {"to", json::array()}});
        });
        s.Post("/chat/status", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_);
            const std::string me = caller(req);
            if (me.empty()) return refuse(res, 401, "invalid_token", "no such token");
            const auto j = json::parse(req.body, nullptr, false);
            publish_status(me, j.value("status", 0));
            answer(res, json::object());
        });
        s.Post("/chat/friends", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_);
            const std::string me = caller(req);
            if (me.empty()) return refuse(res, 401, "invalid_token", "no such token");
            const auto j = json::parse(req.body, nullptr, false);
            json ignored = json::array();
            for (const auto& id : j.value("ids", std::vector<std::string>{})) {
                if (!users_[me].friends.contains(id)) {
                    ignored.push_back(id);
                    continue;
                }
                // Subscribing works one way: the caller follows id, not the reverse. The current
                // status is queued at once, so the caller need not wait for a change. A repeated
                // request adds no second subscription but does queue the status again.
                users_[id].subscribers.insert(me);
                push(me, {{"kind", "status"}, {"user", id}, {"status", users_[id].status}});
            }
            answer(res, {{"ignored", ignored}});
        });
        s.Post("/chat/message", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_);
            const std::string me = caller(req);
            if (me.empty()) return refuse(res, 401, "invalid_token", "no such token");
            const auto j = json::parse(req.body, nullptr, false);
            const std::string to = j.value("to", "");
            // A missing "to" becomes an empty id, which fails this check like a stranger's.
            // deliver_message() skips the check, so tests can use it to send what this route would
            // refuse.
            if (!users_[me].friends.contains(to))
                return refuse(res, 403, "not_friends", "you can only write to friends");
            push(to, {{"kind", "message"},
                      {"sender", me},
                      {"sender_name", users_[me].name},
                      {"text", j.value("text", "")}});
            answer(res, json::object());
        });
        s.Get("/chat/events", [this](const httplib::Request& req, httplib::Response& res) {
            // A unique_lock is needed because wait_for releases m_ while it sleeps; otherwise no
            // other request or test call could add the event being waited for.
            std::unique_lock lock(m_);
            const std::string me = caller(req);
            if (me.empty()) return refuse(res, 401, "invalid_token", "no such token");
            // Sequence numbers start at 1, so a missing value, read as 0, returns the whole log.
            // Logs are not trimmed, and asking again with the same number returns the same events
            // again.
            const long long after = std::stoll(
                req.get_param_value("after").empty() ? "0" : req.get_param_value("after"));
            const auto newer = [&] {
                json out = json::array();
                for (const auto& e : users_[me].log) {
                    if (e["seq"].get<long long>() > after) out.push_back(e);
                }
                return out;
            };
            // Short waits keep the tests quick; the real service waits up to 25 s.
            cv_.wait_for(lock, std::chrono::milliseconds(300),
                         [&] { return closing_ || !newer().empty(); });
            // The list is built afresh after the wait, with the lock held again. A timeout is a
            // normal answer with an empty list, and the client simply polls again.
            answer(res, {{"events", newer()}});
        });
        s.Get("/tournaments/events", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(m_);
            answer(res, events_);
        });
        s.Get("/tournaments/winners", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(m_);
            answer(res, winners_);
        });
        s.Post("/tournaments/results", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_);
            const std::string me = caller(req);
            if (me.empty()) return refuse(res, 401, "invalid_token", "no such token");
            // Zero means no refusal is set. The login check comes first, so a bad token gets 401
            // even while results are refused, and a refused result is not recorded in results_.
            if (results_refusal_.first != 0)
                return refuse(res, results_refusal_.first, results_refusal_.second,
                              "at most 120 level results an hour");
            results_.push_back({{"caller", me}, {"body", json::parse(req.body, nullptr, false)}});
            answer(res, json::object());
        });
        s.Post("/tournaments/claim", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_);
            const std::string me = caller(req);
            if (me.empty()) return refuse(res, 401, "invalid_token", "no such token");
            // Anything other than 200 set through set_claim_answer() refuses the claim and leaves
            // claims_ unchanged, so claims() lists accepted claims only.
            if (claim_status_ != 200)
                return refuse(res, claim_status_, "not_winner",
                              "the last window was won by another");
            claims_.push_back(json::parse(req.body, nullptr, false));
            answer(res, json::object());
        });
    }

    FakeHttpServer http_;
    std::mutex m_;
    std::condition_variable cv_;
    bool closing_ = false;
    long long seq_ = 0;
    int issued_ = 0;
    // Indexing with [] creates an empty user for an unknown id, so code that must tell whether an
    // account exists has to use contains().
    std::map<std::string, User> users_;
    std::map<std::string, std::string> tokens_;
    std::map<std::string, Code> codes_;
    json events_ = {{"error", false},
                    {"message", ""},
                    {"data", {{"daily", json::array()}, {"weekly", json::array()}}}};
    json winners_ = {{"error", false}, {"message", ""}, {"data", json::object()}};
    std::vector<json> claims_;
    std::vector<json> results_;
    std::pair<int, std::string> results_refusal_;
    std::vector<json> app_requests_;
    int claim_status_ = 200;
};

}  // namespace manja::testing
