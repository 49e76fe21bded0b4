/*
 * Runs a real accounts service for each test and plays its clients over HTTP. Browser carries
 * cookies from one request to the next; browse_login() uses it to walk the login and consent pages
 * up to the redirect, exchange() turns the code found there into a token, and log_in() joins the
 * two. account_post() and befriend() work on the account pages, which go by cookie instead of
 * token. The service reads its time from `now`, and a changed config takes effect at the next
 * restart().
 */
#pragma once
// A real accounts service on loopback with its SQLite file in a temporary folder, a clock
// the test moves, and a player's side: the login as a browser posts it, then calls with the
// token. restart() stops the service and starts it again on the same file.

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "server/accounts/accounts_service.hpp"
#include "server/accounts/secrets.hpp"

namespace manja::server::testing_support {

using Json = nlohmann::json;

// 2026-03-04 12:00:00 UTC, a Wednesday.
inline constexpr std::int64_t kStartMs = 1772625600000;

// A minimal cookie jar: each cookie goes out with each request, whatever path or expiry the server
// gave it.
struct Browser {
    std::map<std::string, std::string> cookies;

    httplib::Headers headers() const {
        std::string all;
        // Cookies a=1 and b=2 become "a=1; b=2"; an empty jar sends no Cookie header at all.
        for (const auto& [k, v] : cookies) all += (all.empty() ? "" : "; ") + k + "=" + v;
        return all.empty() ? httplib::Headers{} : httplib::Headers{{"Cookie", all}};
    }
    void keep(const httplib::Result& r) {
        if (!r) return;
        for (const auto& [key, value] : r->headers) {
            if (key != "Set-Cookie") continue;
            // In "manja_session=abc; Path=/" the equals sign is at 13 and the semicolon at 17, so
            // the value is the 3 characters from 14. Without a semicolon the length is huge and
            // substr() stops at the end of the text.
            const auto eq = value.find('='), semi = value.find(';');
            const std::string name = value.substr(0, eq);
            const std::string v = value.substr(eq + 1, semi - eq - 1);
            // A server clears a cookie by setting it empty, so the entry goes instead of being
            // sent back blank.
            if (v.empty()) {
                cookies.erase(name);
            } else {
                cookies[name] = v;
            }
        }
    }
};

// The value of a hidden field in a page.
inline std::string field_in(const std::string& html, const std::string& name) {
    // Matches only when value follows name directly, both in double quotes. The name goes into the
    // pattern unescaped, so it has to be free of regex characters. No match gives an empty string.
    const std::regex re("name=\"" + name + "\" value=\"([^\"]*)\"");
    std::smatch m;
    return std::regex_search(html, m, re) ? m[1].str() : std::string();
}

// Both fields stay empty when log_in() fails.
struct Login {
    std::string token;
    std::string id;
};

class AccountsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run in parallel from sharing a
        // database.
        dir_ = std::filesystem::temp_directory_path() /
               ("manja-accounts-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        // Port 0 lets the system pick a free one; service->port() tells which.
        config.http = "127.0.0.1:0";
        config.database = (dir_ / "accounts.sqlite3").string();
        // Low hashing costs keep the many sign-ups and logins in these tests quick.
        config.hash_ops = 1;
        config.hash_memory_mb = 8;
        start();
    }
    void TearDown() override {
        // The service goes first, so that its database is closed before the files are deleted.
        service.reset();
        std::filesystem::remove_all(dir_);
    }

    void start() {
        std::string error;
        // The clock callback runs on the service's threads while a test moves the time, which is
        // why `now` is atomic.
        service = accounts::AccountsService::start(config, error, [this] { return now.load(); });
        ASSERT_TRUE(service) << error;
    }
    // Only what is in the database file survives. The port may change, so a client made before the
    // restart should not be used after it.
    void restart() {
        service.reset();
        start();
    }

    httplib::Client client() const {
        httplib::Client c("127.0.0.1", service->port());
        c.set_read_timeout(30, 0);
        return c;
    }
    static httplib::Headers bearer(const std::string& token) {
        return {{"Authorization", "Bearer " + token}};
    }
    // A call with the token; the answer's status and JSON body.
    std::pair<int, Json> get(const std::string& path, const std::string& token = {}) {
        auto r = client().Get(path, token.empty() ? httplib::Headers{} : bearer(token));
        // Status 0 means that no HTTP answer came. A body that is not JSON gives a discarded value
        // instead of an exception.
        if (!r) return {0, Json()};
        return {r->status, Json::parse(r->body, nullptr, false)};
    }
    std::pair<int, Json> post(const std::string& path, const Json& body, const std::string& token) {
        auto r = client().Post(path, bearer(token), body.dump(), "application/json");
        if (!r) return {0, Json()};
        return {r->status, Json::parse(r->body, nullptr, false)};
    }

    // Nothing has to listen here: browse_login() reads the redirect's Location header and does not
    // follow it.
    static constexpr const char* kRedirect = "http://127.0.0.1:4567/callback";
    static constexpr const char* kVerifier = "the-verifier-of-this-test-0123456789-abcdefghij";

    // The S256 challenge: the verifier's SHA-256 in base64url. The link carries this, and the
    // verifier itself is shown only in exchange().
    static std::string challenge_of(const std::string& verifier) {
        const auto d = accounts::sha256(verifier);
        return accounts::base64url(d.data(), d.size());
    }
    static std::string authorize_path(const std::string& redirect = kRedirect,
                                      const std::string& method = "S256") {
        // The redirect is encoded because it is a URL inside a query; an "&" of its own would
        // otherwise split the link.
        return "/oauth/authorize?response_type=code&client_id=manja-game&redirect_uri=" +
               httplib::detail::encode_query_param(redirect) +
               "&code_challenge=" + challenge_of(kVerifier) + "&code_challenge_method=" + method +
               "&state=st4te&scope=public_profile%20email%20user_friends";
    }

    // The fields the login page's forms carry.
    static httplib::Params authorize_form(const std::string& csrf) {
        // Has no "op", which the caller adds, and fits only a link made with the default redirect.
        return {{"response_type", "code"},
                {"client_id", "manja-game"},
                {"redirect_uri", kRedirect},
                {"code_challenge", challenge_of(kVerifier)},
                {"code_challenge_method", "S256"},
                {"state", "st4te"},
                {"scope", "public_profile email user_friends"},
                {"csrf", csrf}};
    }
    // The login page's form posted as a browser would: op "login" or "signup", then the
    // consent. The redirect's query on success, or the failing answer's status as "status N".
    std::string browse_login(Browser& b, const std::string& op, const std::string& name,
                             const std::string& password) {
        auto c = client();
        auto page = c.Get(authorize_path(), b.headers());
        b.keep(page);
        if (!page || page->status != 200)
            return "status " + std::to_string(page ? page->status : 0);
        httplib::Params form{{"response_type", "code"},
                             {"client_id", "manja-game"},
                             {"redirect_uri", kRedirect},
                             {"code_challenge", challenge_of(kVerifier)},
                             {"code_challenge_method", "S256"},
                             {"state", "st4te"},
                             {"scope", "public_profile email user_friends"},
                             {"csrf", field_in(page->body, "csrf")}};
        // With op "allow" the credentials step is skipped, which suits a Browser whose cookies are
        // already logged in.
        if (op != "allow") {
            form.emplace("op", op);
            form.emplace("name", name);
            form.emplace("password", password);
            auto consent = c.Post("/oauth/authorize", b.headers(), form);
            b.keep(consent);
            if (!consent || consent->status != 200) {
                return "status " + std::to_string(consent ? consent->status : 0);
            }
            // Params can hold a key twice, so the old op has to go before "allow" is added. The
            // CSRF token of the first page serves both posts.
            form.erase("op");
        }
        form.emplace("op", "allow");
        auto allowed = c.Post("/oauth/authorize", b.headers(), form);
        if (!allowed || allowed->status != 302) {
            return "status " + std::to_string(allowed ? allowed->status : 0);
        }
        const std::string location = allowed->get_header_value("Location");
        return location.substr(location.find('?') + 1);
    }
    static std::string query_value(const std::string& query, const std::string& key) {
        // The key has to start the query or follow an "&", so "code" does not match inside a
        // longer key. For "state" in "code=x&state=st4te" the result is "st4te". Values are not
        // percent-decoded.
        const std::regex re("(^|&)" + key + "=([^&]*)");
        std::smatch m;
        return std::regex_search(query, m, re) ? m[2].str() : std::string();
    }
    // The code exchanged for a token; the answer's status and body.
    std::pair<int, Json> exchange(const std::string& code, const std::string& verifier = kVerifier,
                                  const std::string& redirect = kRedirect) {
        // The defaults repeat the verifier and redirect behind the link of browse_login(), since
        // the code is bound to both.
        auto r = client().Post("/oauth/token", httplib::Params{{"grant_type", "authorization_code"},
                                                               {"code", code},
                                                               {"redirect_uri", redirect},
                                                               {"client_id", "manja-game"},
                                                               {"code_verifier", verifier}});
        if (!r) return {0, Json()};
        return {r->status, Json::parse(r->body, nullptr, false)};
    }
    // Signs up (or logs in) through the pages and returns the token; fails the test if not.
    Login log_in(const std::string& name, const std::string& op = "signup",
                 const std::string& password = "kite-string-9") {
        Browser b;
        const std::string query = browse_login(b, op, name, password);
        // After a failed login the query reads "status N" and holds no code, so the exchange fails
        // too and the message below shows where it stopped.
        const auto [status, body] = exchange(query_value(query, "code"));
        EXPECT_EQ(status, 200) << query << " " << body.dump();
        if (status != 200) return {};
        return {body["access_token"].get<std::string>(), body["user_id"].get<std::string>()};
    }
    // Two logged-in players who are friends, through the account pages' request and accept.
    void befriend(const std::string& a_name, const std::string& b_name);

    accounts::AccountsConfig config;
    std::atomic<std::int64_t> now{kStartMs};
    std::unique_ptr<accounts::AccountsService> service;

  private:
    std::filesystem::path dir_;
};

// Logs in to the account page as `name` and posts `path` with `fields` and the CSRF token.
inline httplib::Result account_post(httplib::Client& c, Browser& b, const std::string& name,
                                    const std::string& path, httplib::Params fields) {
    // Logs in once per Browser. Later calls with the same one act as the first name, whatever
    // `name` says, and the password is the default of log_in().
    if (!b.cookies.count("manja_session")) {
        auto page = c.Get("/account", b.headers());
        b.keep(page);
        auto in = c.Post("/account/login", b.headers(),
                         httplib::Params{{"csrf", field_in(page->body, "csrf")},
                                         {"op", "login"},
                                         {"name", name},
                                         {"password", "kite-string-9"}});
        b.keep(in);
    }
    // Loaded again after the login, so the CSRF token belongs to the session that now posts.
    auto page = c.Get("/account", b.headers());
    b.keep(page);
    fields.emplace("csrf", field_in(page->body, "csrf"));
    auto r = c.Post(path, b.headers(), fields);
    b.keep(r);
    return r;
}

// Both players must have signed up with the default password. Each gets a Browser of their own,
// since one jar holds a single session.
inline void AccountsFixture::befriend(const std::string& a_name, const std::string& b_name) {
    auto c = client();
    Browser a, b;
    auto asked = account_post(c, a, a_name, "/account/friends/request", {{"name", b_name}});
    ASSERT_TRUE(asked);
    ASSERT_EQ(asked->status, 303) << asked->body;
    // The accept form wants the asking player's numeric id, which is looked up in the service
    // directly.
    const auto from = service->context().accounts.find_by_name(a_name);
    ASSERT_TRUE(from);
    auto accepted =
        account_post(c, b, b_name, "/account/friends/accept", {{"id", std::to_string(from->id)}});
    ASSERT_TRUE(accepted);
    ASSERT_EQ(accepted->status, 303) << accepted->body;
}

}  // namespace manja::server::testing_support
