// The game's login against a real accounts service: sign-up, log-in, wrong password, the
// code's single use and PKCE, loopback-only redirects, token expiry and revocation, and a
// restart that keeps every account and token.

#include "tests/server/accounts_fixture.hpp"

namespace manja::server::testing_support {
namespace {

using LoginTest = AccountsFixture;

TEST_F(LoginTest, SignUpThenLogInGivesATokenThatNamesThePlayer) {
    const Login first = log_in("Asha", "signup");
    ASSERT_FALSE(first.token.empty());
    EXPECT_EQ(first.token.size(), 43u);
    auto [status, me] = get("/me?fields=name", first.token);
    EXPECT_EQ(status, 200);
    // The whole object is compared, so an extra field in the answer fails the test just as a wrong
    // name does.
    EXPECT_EQ(me, (Json{{"id", first.id}, {"name", "Asha"}}));

    const Login again = log_in("Asha", "login");
    EXPECT_EQ(again.id, first.id);
    // Each log-in grants a token of its own; only the account id stays the same between the two.
    EXPECT_NE(again.token, first.token);
}

TEST_F(LoginTest, WrongPasswordAndTakenNameAreRefusedOnThePage) {
    log_in("Asha", "signup");
    Browser b;
    EXPECT_EQ(browse_login(b, "login", "Asha", "not-the-password"), "status 401");
    // An unknown name gets the same status as a wrong password, so the status does not tell which
    // names exist.
    EXPECT_EQ(browse_login(b, "login", "Nobody", "kite-string-9"), "status 401");
    EXPECT_EQ(browse_login(b, "signup", "asha", "kite-string-9"), "status 400");  // any case
    EXPECT_EQ(browse_login(b, "signup", "Bad;Name", "kite-string-9"), "status 400");
    EXPECT_EQ(browse_login(b, "signup", "Ravi", "short"), "status 400");
    // Nothing was granted: no code without a session.
    EXPECT_EQ(browse_login(b, "allow", "", ""), "status 401");
}

TEST_F(LoginTest, AnAddressGuessingPasswordsIsHeldBackForFiveMinutes) {
    log_in("Asha");
    Browser b;
    for (int i = 0; i < 20; ++i) {
        // ASSERT stops at the first surprise: a hold that began before the twentieth wrong guess
        // would show here as a 429.
        ASSERT_EQ(browse_login(b, "login", "Asha", "guess-" + std::to_string(i)), "status 401");
    }
    // Even the right password waits now; the account itself is not locked for good.
    EXPECT_EQ(browse_login(b, "login", "Asha", "kite-string-9"), "status 429");
    // The test's clock counts milliseconds, so 5 * 60 * 1000 = 300,000 passes the five minutes
    // without any real waiting.
    now += 5 * 60 * 1000;
    // Finding the state value shows that the log-in got as far as the redirect, since a refusal
    // comes back as "status N" instead.
    EXPECT_EQ(query_value(browse_login(b, "login", "Asha", "kite-string-9"), "state"), "st4te");
}

TEST_F(LoginTest, RefusingConsentRedirectsWithAccessDenied) {
    Browser b;
    browse_login(b, "signup", "Asha", "kite-string-9");
    auto c = client();
    // The page is fetched by hand because the form below needs the CSRF value out of its body, and
    // that takes the logged-in browser's headers.
    auto page = c.Get(authorize_path(), b.headers());
    ASSERT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("Logged in as <b>Asha</b>"), std::string::npos);
    httplib::Params form{{"response_type", "code"},
                         {"client_id", "manja-game"},
                         {"redirect_uri", kRedirect},
                         {"code_challenge", challenge_of(kVerifier)},
                         {"code_challenge_method", "S256"},
                         {"state", "st4te"},
                         {"csrf", field_in(page->body, "csrf")},
                         {"op", "deny"}};
    auto denied = c.Post("/oauth/authorize", b.headers(), form);
    ASSERT_EQ(denied->status, 302);
    // The exact match also shows that no code is handed out when consent is denied, while the
    // caller still gets its state back.
    EXPECT_EQ(denied->get_header_value("Location"),
              std::string(kRedirect) + "?error=access_denied&state=st4te");
    // Without the CSRF token the same form is refused.
    form.erase("csrf");
    EXPECT_EQ(c.Post("/oauth/authorize", b.headers(), form)->status, 403);
}

// Four codes are used, one for each rule, because any attempt to exchange a code may spend it. The
// sign-up opens a session in the browser, so the later codes need only "allow", with no name or
// password.
TEST_F(LoginTest, CodesWorkOnceWithTheirVerifierAndRedirectAndNotAfterAMinute) {
    Browser b;
    const std::string query = browse_login(b, "signup", "Asha", "kite-string-9");
    EXPECT_EQ(query_value(query, "state"), "st4te");
    const std::string code = query_value(query, "code");
    EXPECT_EQ(exchange(code, "a-wrong-verifier-that-is-long-enough-0123456789").first, 400);
    // The failed try used the code up.
    EXPECT_EQ(exchange(code).second["error"], "invalid_grant");

    const std::string second = query_value(browse_login(b, "allow", "", ""), "code");
    // The verifier is right this time and only the redirect differs from the one the code was
    // asked for, so the 400 must come from the redirect.
    EXPECT_EQ(exchange(second, kVerifier, "http://127.0.0.1:9999/elsewhere").first, 400);

    const std::string third = query_value(browse_login(b, "allow", "", ""), "code");
    // 61'000 ms is one second past the minute a code lives.
    now += 61'000;
    EXPECT_EQ(exchange(third).first, 400);

    const std::string fourth = query_value(browse_login(b, "allow", "", ""), "code");
    // A correct exchange has to succeed first; the second 400 then shows that success spends the
    // code as well.
    EXPECT_EQ(exchange(fourth).first, 200);
    EXPECT_EQ(exchange(fourth).first, 400);
}

TEST_F(LoginTest, OnlyLoopbackRedirectsAndS256ChallengesAreServed) {
    struct Case {
        std::string redirect;
        std::string method;
        int status;
    };
    const Case cases[] = {
        {"http://127.0.0.1:4567/callback", "S256", 200},
        {"http://localhost:4567/", "S256", 200},
        {"http://localhost:4567", "S256", 200},
        {"http://127.0.0.1:4567/callback", "plain", 400},
        {"https://example.com/callback", "S256", 400},
        {"http://127.0.0.1.example.com:80/", "S256", 400},
        {"http://127.0.0.1:99999/", "S256", 400},
        {"http://127.0.0.1:4567/a?next=http://evil", "S256", 400},
        {"http://localhost@evil.example:4567/", "S256", 400},
        {"javascript:alert(1)", "S256", 400},
    };
    for (const Case& c : cases) {
        auto r = client().Get(authorize_path(c.redirect, c.method));
        // An httplib result is empty when the request itself failed, so it must be checked before
        // it is dereferenced.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status) << c.redirect << " " << c.method;
    }
}

TEST_F(LoginTest, TokensExpireAndRevokedOnesStopWorking) {
    // The lifetime is in seconds and is set before restart(), so that the service starts with it.
    config.token_lifetime = 3600;
    restart();
    const Login login = log_in("Asha");
    EXPECT_EQ(get("/me", login.token).first, 200);
    // 3601'000 ms is 3601 seconds, one more than the lifetime of 3600.
    now += 3601'000;
    auto [status, body] = get("/me", login.token);
    EXPECT_EQ(status, 401);
    EXPECT_EQ(body["error"], "invalid_token");

    // The first token has already expired, so a new one is needed: only a token that would still
    // work can show what revoking does.
    const Login fresh = log_in("Asha", "login");
    auto revoked = client().Post("/oauth/revoke", httplib::Params{{"token", fresh.token}});
    ASSERT_EQ(revoked->status, 200);
    EXPECT_EQ(get("/me", fresh.token).first, 401);
    EXPECT_EQ(get("/me", "made-up").first, 401);
    EXPECT_EQ(get("/me").first, 401);
}

TEST_F(LoginTest, AccountsAndTokensOutliveARestart) {
    const Login login = log_in("Asha");
    restart();
    auto [status, me] = get("/me?fields=name", login.token);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(me["name"], "Asha");
    EXPECT_EQ(log_in("Asha", "login").id, login.id);
    // The database holds the token's hash, never the token.
    auto held = service->context().db.lock();
    // The lock taken above lasts to the end of the test and so covers every step of this
    // statement.
    auto st = service->context().db.prepare("SELECT hash FROM tokens");
    while (st.step()) {
        const auto bytes = st.blob_at(0);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find(login.token), std::string::npos);
    }
}

TEST_F(LoginTest, ADatabaseOfANewerSchemaIsRefused) {
    // The running service is let go first, because the test now opens the same database file
    // itself.
    service.reset();
    {
        // The inner block closes this connection before start() opens the file.
        accounts::Database db(config.database);
        // SQLite keeps user_version in the database file for the application's own use, so the
        // number is still there at the next opening.
        db.exec("PRAGMA user_version=99");
    }
    std::string error;
    EXPECT_FALSE(accounts::AccountsService::start(config, error));
    EXPECT_NE(error.find("newer than this server's"), std::string::npos) << error;
}

}  // namespace
}  // namespace manja::server::testing_support
