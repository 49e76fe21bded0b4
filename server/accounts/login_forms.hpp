#pragma once
// The log-in and sign-up forms, shared by the game's login page and the account page.

#include <string>
#include <string_view>

namespace manja::server::accounts {

// Both forms post to `action` with op=login or op=signup, `hidden` (already HTML) and the
// CSRF token; `message` goes above them.
std::string login_forms(std::string_view action, std::string_view hidden, std::string_view csrf,
                        std::string_view message, bool error);

}  // namespace manja::server::accounts
