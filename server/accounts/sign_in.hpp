#pragma once
// Logging in and signing up from a page, as both the game's login and the account page do
// it, held to the attempt limits of the caller's address.

#include <optional>
#include <string>

#include "server/accounts/accounts_context.hpp"

namespace manja::server::accounts {

struct SignInResult {
    std::optional<Account> account;
    int status = 200;   // 401 wrong name or password, 400 a bad sign-up, 429 too many tries
    std::string error;  // for the player
};

SignInResult sign_in(AccountsContext& ctx, bool sign_up, const std::string& name,
                     const std::string& password, const std::string& address);

}  // namespace manja::server::accounts
