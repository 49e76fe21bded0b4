#pragma once
// Whether the accounts settings can work: the password cost, the time zone, the lifetime.

#include <optional>
#include <string>

#include "server/accounts/accounts_config.hpp"

namespace manja::server::accounts {

std::optional<std::string> accounts_config_problem(const AccountsConfig& config);

}  // namespace manja::server::accounts
