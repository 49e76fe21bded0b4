// The account page in a browser: sign up or log in, then the picture and the friends.

#include "server/accounts/html.hpp"
#include "server/accounts/http_helpers.hpp"
#include "server/accounts/login_forms.hpp"
#include "server/accounts/pictures.hpp"
#include "server/accounts/routes.hpp"
#include "server/accounts/sign_in.hpp"
#include "server/accounts/web_session.hpp"

namespace manja::server::accounts {
namespace {

// Page title passed to send_page() for the login form and the account page alike.
constexpr const char* kTitle = "Your Manja account";

// Notes after a step that worked, by a fixed key, so no text of the query reaches the page.
std::string_view done_note(std::string_view key) {
    // These keys must match the ones passed to done(). Any other value, or none, falls through to
    // an empty note.
    if (key == "picture") return "Your picture is saved.";
    if (key == "requested") return "Friend request sent.";
    if (key == "befriended") return "You are friends now.";
    if (key == "removed") return "Done.";
    if (key == "out") return "You are logged out.";
    return {};
}

void show(httplib::Response& res, int status, const std::string& body) {
    send_page(res, status, kTitle, body, false);
}

std::string small_form(std::string_view action, std::string_view csrf, std::string_view field,
                       std::string_view value, std::string_view button) {
    // A form with a single button that posts the CSRF token and one hidden field, so that changes
    // go through POST and can be checked. The action is inserted as it stands, so callers pass a
    // fixed path.
    return "<form method=\"post\" action=\"" + std::string(action) + "\">" +
           html::hidden(kCsrfField, csrf) + html::hidden(field, value) +
           "<button type=\"submit\" class=\"plain\">" + html::escape(button) + "</button></form>";
}

// Builds up to three lists: friends, requests received and requests sent. Remove, Decline and
// Withdraw all post to the same address, because remove_friend() deletes a friendship as well as a
// request in either direction. Names are chosen by players, so they are escaped before they enter
// the page.
std::string friends_section(AccountsContext& ctx, AccountId id, const std::string& csrf) {
    std::string out = "<section><h2>Friends</h2><ul>";
    const auto friends = ctx.accounts.friends(id);
    if (friends.empty()) out += "<li>No friends yet.</li>";
    for (const Account& f : friends) {
        out += "<li>" + html::escape(f.name) + " " +
               small_form("/account/friends/remove", csrf, "id", id_text(f.id), "Remove") + "</li>";
    }
    out += "</ul>";
    const auto incoming = ctx.accounts.requests_to(id);
    // Unlike the friends list, the two request lists are left out altogether when empty.
    if (!incoming.empty()) {
        out += "<h3>Asking to be your friend</h3><ul>";
        for (const Account& f : incoming) {
            out += "<li>" + html::escape(f.name) + " " +
                   small_form("/account/friends/accept", csrf, "id", id_text(f.id), "Accept") +
                   " " +
                   small_form("/account/friends/remove", csrf, "id", id_text(f.id), "Decline") +
                   "</li>";
        }
        out += "</ul>";
    }
    const auto outgoing = ctx.accounts.requests_from(id);
    if (!outgoing.empty()) {
        out += "<h3>Waiting for an answer</h3><ul>";
        for (const Account& f : outgoing) {
            out += "<li>" + html::escape(f.name) + " " +
                   small_form("/account/friends/remove", csrf, "id", id_text(f.id), "Withdraw") +
                   "</li>";
        }
        out += "</ul>";
    }
    // The length limit repeats the upper bound in name_problem(), so change both together.
    out += "<form method=\"post\" action=\"/account/friends/request\">" +
           html::hidden(kCsrfField, csrf) +
           "<label for=\"friend-name\">Add a friend by name</label><input type=\"text\" "
           "id=\"friend-name\" name=\"name\" required maxlength=\"24\"><button "
           "type=\"submit\">Send request</button></form></section>";
    return out;
}

// Draws the whole page for whatever state the browser is in, and doubles as the error page for the
// handlers below: they pass a status and a message, and the session decides which page carries it.
void show_account(AccountsContext& ctx, const httplib::Request& req, httplib::Response& res,
                  int status, std::string_view message, bool error) {
    // Taken before the session is looked at, since the login form needs a token just as much as
    // the account page does.
    const std::string csrf = csrf_token(req, res);
    const auto id = session_account(ctx, req);
    // A session can name an account that find() does not return. That case is treated like having
    // no session and shows the login form.
    const auto account = id ? ctx.accounts.find(*id) : std::nullopt;
    if (!account) return show(res, status, login_forms("/account/login", "", csrf, message, error));
    std::string body = html::notice(message, error);
    // The upload form is multipart, unlike the small forms, so its token reaches the server as a
    // form part and the picture handler reads it differently.
    body += "<section><p><img class=\"avatar\" alt=\"\" width=\"96\" height=\"96\" src=\"/" +
            id_text(account->id) + "/picture?type=square&amp;width=96&amp;height=96\"> <b>" +
            html::escape(account->name) + "</b></p>" +
            "<form method=\"post\" action=\"/account/picture\" enctype=\"multipart/form-data\">" +
            html::hidden(kCsrfField, csrf) +
            "<label for=\"picture\">A new picture (PNG, at most 1 MiB)</label>"
            "<input type=\"file\" id=\"picture\" name=\"picture\" accept=\"image/png\" required>"
            "<button type=\"submit\">Upload</button></form></section>";
    body += friends_section(ctx, account->id, csrf);
    body +=
        "<section>" + small_form("/account/logout", csrf, "op", "logout", "Log out") + "</section>";
    show(res, status, body);
}

// Runs `step` for a logged-in browser whose form carries its CSRF token.
template <class Step>
void guarded(AccountsContext& ctx, const httplib::Request& req, httplib::Response& res,
             const std::string& csrf_value, Step step) {
    // The token is checked before the session, so a stale form gets 403 whether or not anyone is
    // logged in; a good token without a session gets 401. Callers pass the token's value because
    // its place in the request depends on the form's encoding.
    if (!csrf_ok(req, csrf_value)) {
        return show_account(ctx, req, res, 403, "This form has expired; please try again.", true);
    }
    const auto id = session_account(ctx, req);
    if (!id) return show_account(ctx, req, res, 401, "Log in first.", true);
    // Runs before guarded() returns, which is why the steps may capture the handler's locals by
    // reference. A step must write the response itself.
    step(*id);
}

void done(httplib::Response& res, const char* key) {
    // Status 303 makes the browser fetch the page with GET, so a reload does not repeat the post.
    // For example, "removed" leads to /account?done=removed, where done_note() turns it into
    // "Done.".
    res.set_redirect(std::string("/account?done=") + key, 303);
}

void log_in_or_sign_up(AccountsContext& ctx, const httplib::Request& req, httplib::Response& res,
                       bool sign_up) {
    // Cannot use guarded(), which demands a session that does not exist yet, so the token check is
    // repeated here.
    if (!csrf_ok(req, req.get_param_value(kCsrfField))) {
        return show_account(ctx, req, res, 403, "This form has expired; please try again.", true);
    }
    const std::string name = req.get_param_value("name");
    const std::string password = req.get_param_value("password");
    const SignInResult in = sign_in(ctx, sign_up, name, password, remote_ip(req));
    // Without an account, the result carries the status and the text to show on the login form.
    if (!in.account) return show_account(ctx, req, res, in.status, in.error, true);
    // Points into `in`, so it is valid only as long as that result is.
    const Account* account = &*in.account;
    // The session goes into the response before the redirect, so the following GET finds the
    // browser logged in.
    start_session(ctx, account->id, res);
    res.set_redirect("/account", 303);
}

// Gives nothing when the field does not parse as an id; the callers answer that like an id with no
// matching entry.
std::optional<AccountId> form_id(const httplib::Request& req) {
    return parse_id(req.get_param_value("id"));
}

void add_friend_routes(httplib::Server& http, AccountsContext& ctx) {
    // The handlers keep a reference to ctx, which must therefore outlive the server.
    http.Post(
        "/account/friends/request", [&ctx](const httplib::Request& req, httplib::Response& res) {
            guarded(ctx, req, res, req.get_param_value(kCsrfField), [&](AccountId me) {
                // The form carries a name while the store works with ids. The store checks again
                // that the id exists, which covers an account that goes away between the two
                // calls.
                const auto other = ctx.accounts.find_by_name(req.get_param_value("name"));
                if (!other)
                    return show_account(ctx, req, res, 404, "No player has that name.", true);
                switch (ctx.accounts.request_friend(me, other->id, ctx.now_s())) {
                    case FriendOutcome::Requested:
                        return done(res, "requested");
                    // The other player had already asked, so this request completes the friendship
                    // at once.
                    case FriendOutcome::Accepted:
                        return done(res, "befriended");
                    case FriendOutcome::AlreadyFriends:
                        return show_account(ctx, req, res, 409, "You are friends already.", true);
                    case FriendOutcome::AlreadyRequested:
                        return show_account(ctx, req, res, 409, "You asked already.", true);
                    case FriendOutcome::Self:
                        return show_account(ctx, req, res, 400, "That is you.", true);
                    case FriendOutcome::NoSuch:
                        return show_account(ctx, req, res, 404, "No player has that name.", true);
                    case FriendOutcome::TooMany:
                        // The number in this message is written by hand, whereas the store
                        // compares against kMaxFriends; keep the two in step.
                        return show_account(ctx, req, res, 409,
                                            "One of you has 5000 friends already.", true);
                }
            });
        });
    http.Post("/account/friends/accept",
              [&ctx](const httplib::Request& req, httplib::Response& res) {
                  guarded(ctx, req, res, req.get_param_value(kCsrfField), [&](AccountId me) {
                      const auto other = form_id(req);
                      // The order of arguments matters: the logged-in player is the one who was
                      // asked, and the form's id is the one who asked.
                      if (!other || !ctx.accounts.accept_friend(me, *other, ctx.now_s())) {
                          return show_account(ctx, req, res, 404,
                                              "That request is not there any more.", true);
                      }
                      done(res, "befriended");
                  });
              });
    // Serves the Remove, Decline and Withdraw buttons, hence the neutral note at the end.
    http.Post("/account/friends/remove", [&ctx](const httplib::Request& req,
                                                httplib::Response& res) {
        guarded(ctx, req, res, req.get_param_value(kCsrfField), [&](AccountId me) {
            const auto other = form_id(req);
            if (!other || !ctx.accounts.remove_friend(me, *other)) {
                return show_account(ctx, req, res, 404, "That friend is not there any more.", true);
            }
            // Presence is unlinked only after the store reports that something was deleted, so a
            // failed removal leaves it untouched.
            ctx.presence.unlink(me, *other);
            done(res, "removed");
        });
    });
}

}  // namespace

void add_account_pages(httplib::Server& http, AccountsContext& ctx) {
    // Also the landing point of the redirects, with the outcome of the last step in the query.
    http.Get("/account", [&ctx](const httplib::Request& req, httplib::Response& res) {
        show_account(ctx, req, res, 200, done_note(req.get_param_value("done")), false);
    });
    http.Post("/account/signup", [&ctx](const httplib::Request& req, httplib::Response& res) {
        log_in_or_sign_up(ctx, req, res, true);
    });
    http.Post("/account/login", [&ctx](const httplib::Request& req, httplib::Response& res) {
        // The login form posts op=login or op=signup to one address.
        log_in_or_sign_up(ctx, req, res, req.get_param_value("op") == "signup");
    });
    http.Post("/account/logout", [&ctx](const httplib::Request& req, httplib::Response& res) {
        // Only the token is checked here, not the session, so a browser whose session has already
        // ended still reaches the logged-out note instead of a 401.
        if (!csrf_ok(req, req.get_param_value(kCsrfField))) {
            return show_account(ctx, req, res, 403, "This form has expired; please try again.",
                                true);
        }
        end_session(ctx, req, res);
        done(res, "out");
    });
    http.Post("/account/picture", [&ctx](const httplib::Request& req, httplib::Response& res) {
        // In a multipart body the hidden field arrives as a part, so it is read with the file
        // functions. A missing part is passed on as an empty token for csrf_ok() to judge.
        const std::string csrf =
            req.has_file(kCsrfField) ? req.get_file_value(kCsrfField).content : std::string();
        guarded(ctx, req, res, csrf, [&](AccountId me) {
            if (!req.has_file("picture")) {
                return show_account(ctx, req, res, 400, "Choose a PNG picture first.", true);
            }
            // Binding a const reference to a member of the returned temporary keeps that temporary
            // alive to the end of the step, so the byte view made below stays valid.
            const std::string& bytes = req.get_file_value("picture").content;
            std::string error;
            const auto png = accept_upload(
                {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, error);
            // On failure accept_upload() has filled in the text to show. On success its result is
            // stored, not the raw upload.
            if (!png) return show_account(ctx, req, res, 400, error, true);
            ctx.accounts.set_picture(me, *png, ctx.now_s());
            done(res, "picture");
        });
    });
    add_friend_routes(http, ctx);
}

}  // namespace manja::server::accounts
