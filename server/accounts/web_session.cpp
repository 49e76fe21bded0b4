/*
 * Keeps a browser's login and CSRF state in two cookies and sends the HTML pages with their
 * protective headers. The CSRF token lives in the cookie alone and is compared with the posted
 * field, while the session cookie carries a secret whose hash is in the token store. A session
 * therefore ends on the server when its row is revoked or expires, whatever the browser still
 * holds.
 */
#include "server/accounts/web_session.hpp"

#include "server/accounts/html.hpp"
#include "server/accounts/http_helpers.hpp"
#include "server/accounts/secrets.hpp"

namespace manja::server::accounts {
namespace {

constexpr const char* kCsrfCookie = "manja_csrf";
constexpr const char* kSessionCookie = "manja_session";
// Used for both the stored expiry and the cookie's Max-Age, so the two run out together after
// 604800 seconds. Using a session does not extend it.
constexpr std::int64_t kSessionSeconds = 7 * 24 * 3600;

}  // namespace

std::string csrf_token(const httplib::Request& req, httplib::Response& res) {
    std::string token = cookie(req, kCsrfCookie);
    // A cookie of the right length is kept, so forms already open in other tabs still match after
    // another page is loaded.
    if (token.size() == 43) return token;
    token = random_token();
    res.set_header("Set-Cookie",
                   std::string(kCsrfCookie) + "=" + token + "; Path=/; HttpOnly; SameSite=Strict");
    return token;
}

bool csrf_ok(const httplib::Request& req, const std::string& form_value) {
    const std::string token = cookie(req, kCsrfCookie);
    // The length test also stops a missing cookie, read as empty, from matching an empty form
    // field.
    return token.size() == 43 && equal_in_constant_time(token, form_value);
}

std::optional<AccountId> session_account(AccountsContext& ctx, const httplib::Request& req) {
    const std::string secret = cookie(req, kSessionCookie);
    if (secret.empty()) return std::nullopt;
    return ctx.tokens.check(secret, TokenKind::WebSession, ctx.now_s());
}

void start_session(AccountsContext& ctx, AccountId account, httplib::Response& res) {
    const std::string secret =
        ctx.tokens.issue(account, TokenKind::WebSession, ctx.now_s() + kSessionSeconds);
    res.set_header("Set-Cookie", std::string(kSessionCookie) + "=" + secret +
                                     "; Path=/; HttpOnly; SameSite=Lax; Max-Age=" +
                                     std::to_string(kSessionSeconds));
}

void end_session(AccountsContext& ctx, const httplib::Request& req, httplib::Response& res) {
    const std::string secret = cookie(req, kSessionCookie);
    // Deleting the row ends the session even if a copy of the cookie remains. The cookie is
    // cleared below in either case; Path must equal the one it was set with, or the browser keeps
    // it.
    if (!secret.empty()) ctx.tokens.revoke(secret);
    res.set_header("Set-Cookie",
                   std::string(kSessionCookie) + "=; Path=/; HttpOnly; SameSite=Lax; Max-Age=0");
}

// With default-src 'none' no script runs in these pages; inline styles and this server's own
// images are the exceptions. Content of another kind needs its own directive here.
void send_page(httplib::Response& res, int status, std::string_view title, const std::string& body,
               bool to_loopback) {
    res.status = status;
    res.set_header("Cache-Control", "no-store");
    res.set_header("X-Frame-Options", "DENY");
    // A form's redirect counts as its target: the login's ends at the game's loopback port.
    res.set_header("Content-Security-Policy",
                   std::string("default-src 'none'; style-src 'unsafe-inline'; img-src 'self'; "
                               "frame-ancestors 'none'; form-action 'self'") +
                       (to_loopback ? " http://127.0.0.1:* http://localhost:*" : ""));
    res.set_content(html::page(title, body), "text/html; charset=utf-8");
}

}  // namespace manja::server::accounts
