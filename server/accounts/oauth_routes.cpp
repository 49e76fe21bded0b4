// The game's login: the authorisation page (log in or sign up, then consent), the code's
// exchange for a token, and the token's end.

#include "server/accounts/html.hpp"
#include "server/accounts/http_helpers.hpp"
#include "server/accounts/login_forms.hpp"
#include "server/accounts/oauth_request.hpp"
#include "server/accounts/routes.hpp"
#include "server/accounts/secrets.hpp"
#include "server/accounts/sign_in.hpp"
#include "server/accounts/web_session.hpp"

namespace manja::server::accounts {
namespace {

constexpr const char* kTitle = "Log in to Manja";

// Every page of this flow goes out through here, so title and page options stay the same on the
// login, consent and error pages.
void show(httplib::Response& res, int status, const std::string& body) {
    send_page(res, status, kTitle, body, true);
}

// Shows the login and sign-up forms with the authorisation request repeated in hidden fields, so
// the request survives a failed attempt without being stored on the server. An empty message means
// a first visit; any other text is also flagged as an error to login_forms.
void show_login(httplib::Response& res, int status, const AuthorizeRequest& ar,
                const std::string& csrf, std::string_view message) {
    show(res, status,
         "<p>The Manja game on this computer asks you to log in.</p>" +
             login_forms("/oauth/authorize", hidden_fields(ar), csrf, message, !message.empty()));
}

// Asks for consent with two separate forms. Each carries the whole request, the CSRF token and its
// own op, so authorize_post learns the choice from the hidden op field, not from the button.
void show_consent(httplib::Response& res, const AuthorizeRequest& ar, const std::string& csrf,
                  const Account& account) {
    auto button = [&](const char* op, const char* text, const char* style) {
        return "<form method=\"post\" action=\"/oauth/authorize\" style=\"display:inline\">" +
               hidden_fields(ar) + html::hidden(kCsrfField, csrf) + html::hidden("op", op) +
               "<button type=\"submit\" id=\"" + op + "\"" + style + ">" + text +
               "</button></form> ";
    };
    // The account's name is text a player chose, so it is escaped before it enters the markup. The
    // rest of this list is fixed text.
    show(res, 200,
         "<section><p>Logged in as <b>" + html::escape(account.name) +
             "</b>.</p><p>The Manja game on this computer asks to read:</p><ul>"
             "<li>your public profile: your name and picture</li>"
             "<li>your e-mail address (this server keeps none, so it reads nothing)</li>"
             "<li>your friends who play Manja</li></ul>" +
             button("allow", "Allow", "") + button("deny", "Deny", " class=\"plain\"") +
             "</section>");
}

// Entry from the game's browser link. Someone with a live session goes straight to consent,
// everyone else to the login forms.
void authorize_page(AccountsContext& ctx, const httplib::Request& req, httplib::Response& res) {
    std::string problem;
    const auto ar = parse_authorize(req, problem);
    // A bad request is answered on this page and not by a redirect, because the redirect address
    // is one of the parameters that may have failed the check.
    if (!ar) return show(res, 400, html::notice(problem, true));
    const std::string csrf = csrf_token(req, res);
    if (const auto id = session_account(ctx, req)) {
        // A session can name an account that the lookup does not find; the request then falls
        // through to the login forms.
        if (const auto account = ctx.accounts.find(*id))
            return show_consent(res, *ar, csrf, *account);
    }
    show_login(res, 200, *ar, csrf, "");
}

// Handles every button of the flow, told apart by op. The request is parsed again at each step
// because the hidden fields come back from the browser, where they can be changed.
void authorize_post(AccountsContext& ctx, const httplib::Request& req, httplib::Response& res) {
    std::string problem;
    const auto ar = parse_authorize(req, problem);
    if (!ar) return show(res, 400, html::notice(problem, true));
    // Checked before op is read, so refusing consent needs a valid form just as logging in or
    // allowing does.
    if (!csrf_ok(req, req.get_param_value(kCsrfField))) {
        return show(
            res, 403,
            html::notice("This form has expired. Start the login again from the game.", true));
    }
    const std::string csrf = csrf_token(req, res);
    const std::string op = req.get_param_value("op");
    // Needs no session: the game only learns that access was denied, and no account is involved.
    if (op == "deny") {
        res.set_redirect(redirect_with(*ar, "error", "access_denied"), 302);
        return;
    }
    if (op == "login" || op == "signup") {
        const std::string name = req.get_param_value("name");
        const std::string password = req.get_param_value("password");
        const SignInResult in = sign_in(ctx, op == "signup", name, password, remote_ip(req));
        // On failure the forms return with the status and words from sign_in and the same request,
        // so the player can try again without restarting from the game.
        if (!in.account) return show_login(res, in.status, *ar, csrf, in.error);
        const Account* account = &*in.account;
        // Logging in gives no code yet. The session starts here, the consent page follows in the
        // same response, and a code is issued only when the later "allow" arrives. Denying at that
        // point leaves the browser logged in.
        start_session(ctx, account->id, res);
        return show_consent(res, *ar, csrf, *account);
    }
    if (op == "allow") {
        // The account comes from the session and not from a form field, so the form cannot choose
        // whose code is issued. If the session ended while the consent page was open, the login
        // forms return with 401.
        const auto id = session_account(ctx, req);
        if (!id) return show_login(res, 401, *ar, csrf, "Log in first.");
        // The code is stored with the account, challenge and redirect address, which token()
        // compares later. With kCodeSeconds at 60, a code issued at second 1000 gets the expiry
        // 1060.
        const std::string code =
            ctx.tokens.issue_code(*id, ar->challenge, ar->redirect_uri, ctx.now_s() + kCodeSeconds);
        res.set_redirect(redirect_with(*ar, "code", code), 302);
        return;
    }
    show(res, 400, html::notice("Unknown step of the login.", true));
}

// Trades a code for an access token. Grant type and client are checked first, so a request that is
// wrong in either never reaches take_code.
void token(AccountsContext& ctx, const httplib::Request& req, httplib::Response& res) {
    if (req.get_param_value("grant_type") != "authorization_code") {
        return refuse(res, 400, "unsupported_grant_type", "only authorization_code is served");
    }
    if (req.get_param_value("client_id") != kClientId) {
        return refuse(res, 400, "invalid_client", "unknown client_id");
    }
    const auto code = ctx.tokens.take_code(req.get_param_value("code"), ctx.now_s());
    if (!code) {
        return refuse(res, 400, "invalid_grant", "the code is unknown, used already or expired");
    }
    if (code->redirect_uri != req.get_param_value("redirect_uri")) {
        return refuse(res, 400, "invalid_grant", "redirect_uri differs from the authorisation's");
    }
    // The challenge was fixed when the code was issued and the verifier is sent only now, so
    // holding the code alone is not enough to get a token.
    if (!pkce_matches(req.get_param_value("code_verifier"), code->challenge)) {
        return refuse(res, 400, "invalid_grant", "the code_verifier does not match the challenge");
    }
    const std::string access =
        ctx.tokens.issue(code->account, TokenKind::Access, ctx.token_expiry());
    // expires_in is a length of time counted from this answer, while issue() above was given the
    // moment of expiry.
    reply_json(res, Json{{"access_token", access},
                         {"token_type", "Bearer"},
                         {"expires_in", static_cast<std::int64_t>(ctx.config.token_lifetime)},
                         {"user_id", id_text(code->account)}});
}

void revoke(AccountsContext& ctx, const httplib::Request& req, httplib::Response& res) {
    std::string secret = req.get_param_value("token");
    // The form field wins; the bearer token of the request is used only when the field is missing
    // or empty.
    if (secret.empty()) secret = bearer_token(req);
    if (secret.empty()) return refuse(res, 400, "invalid_request", "no token to revoke");
    // A player who logs out is gone for its friends at once, not after the poll timeout.
    if (const auto account = ctx.tokens.check(secret, TokenKind::Access, ctx.now_s())) {
        // The account is known only through the token, so this must come before the token is
        // revoked below.
        ctx.presence.set_status(*account, kStatusOffline, remote_ip(req));
    }
    // Unknown tokens are answered alike (RFC 7009): the caller learns nothing from it.
    ctx.tokens.revoke(secret);
    reply_json(res, Json::object());
}

}  // namespace

// The handlers keep a reference to ctx and httplib runs them on its worker threads, so ctx must
// outlive the server and its members are used from several threads at once.
void add_oauth_routes(httplib::Server& http, AccountsContext& ctx) {
    http.Get("/oauth/authorize", [&ctx](const httplib::Request& q, httplib::Response& r) {
        authorize_page(ctx, q, r);
    });
    http.Post("/oauth/authorize", [&ctx](const httplib::Request& q, httplib::Response& r) {
        authorize_post(ctx, q, r);
    });
    http.Post("/oauth/token",
              [&ctx](const httplib::Request& q, httplib::Response& r) { token(ctx, q, r); });
    http.Post("/oauth/revoke",
              [&ctx](const httplib::Request& q, httplib::Response& r) { revoke(ctx, q, r); });
}

}  // namespace manja::server::accounts
