#pragma once
// The account pages' browser state: a session cookie after logging in, and a CSRF token
// (a random cookie that every form repeats in a hidden field, so another site cannot post
// a form in the player's name).

#include <httplib.h>

#include <optional>
#include <string>

#include "server/accounts/accounts_context.hpp"

namespace manja::server::accounts {

inline constexpr const char* kCsrfField = "csrf";

// The CSRF token of this browser, set as a cookie on `res` when it has none yet.
std::string csrf_token(const httplib::Request& req, httplib::Response& res);
// Whether the form repeats the browser's CSRF cookie. `form_value` is the posted field.
bool csrf_ok(const httplib::Request& req, const std::string& form_value);

std::optional<AccountId> session_account(AccountsContext& ctx, const httplib::Request& req);
void start_session(AccountsContext& ctx, AccountId account, httplib::Response& res);
void end_session(AccountsContext& ctx, const httplib::Request& req, httplib::Response& res);

// A page as the answer, framed, never cached nor framed by another site, loading nothing from
// elsewhere; its forms post to this server and, when `to_loopback`, redirect to the game.
void send_page(httplib::Response& res, int status, std::string_view title, const std::string& body,
               bool to_loopback);

}  // namespace manja::server::accounts
