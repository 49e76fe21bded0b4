#pragma once
// The parameters of an authorisation request as the game sends them, checked: the only
// client, S256 challenges only, and redirects only to a port of this machine.

#include <httplib.h>

#include <optional>
#include <string>
#include <string_view>

namespace manja::server::accounts {

inline constexpr std::string_view kClientId = "manja-game";
inline constexpr std::int64_t kCodeSeconds = 60;

struct AuthorizeRequest {
    std::string redirect_uri;
    std::string challenge;
    std::string state;
    std::string scope;
};

// http://127.0.0.1:PORT/... or http://localhost:PORT/..., with no query or fragment.
bool loopback_redirect(std::string_view uri);
// Nullopt with `problem` set, in words for the player, when a parameter is missing or wrong.
std::optional<AuthorizeRequest> parse_authorize(const httplib::Request& req, std::string& problem);
// The redirect with its query: uri?code=..&state=.. or uri?error=access_denied&state=..
std::string redirect_with(const AuthorizeRequest& request, std::string_view key,
                          std::string_view value);
// The hidden fields that carry the request through the login and consent forms.
std::string hidden_fields(const AuthorizeRequest& request);

}  // namespace manja::server::accounts
