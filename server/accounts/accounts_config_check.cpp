/*
 * Tests the settings in turn and returns the first problem as text, or nullopt when all of them
 * pass.
 */
#include "server/accounts/accounts_config_check.hpp"

#include <stdexcept>

#include "server/accounts/passwords.hpp"
#include "server/accounts/tournament_windows.hpp"

namespace manja::server::accounts {

std::optional<std::string> accounts_config_problem(const AccountsConfig& c) {
    if (auto p = hash_cost_problem({c.hash_ops, c.hash_memory_mb}); !p.empty()) return p;
    if (c.token_lifetime < 1 || c.token_lifetime > 10.0 * 365 * 24 * 3600) {
        return "--token-lifetime must be 1 second to 10 years";
    }
    // Building the clock is itself the test: a runtime_error from its constructor becomes the
    // problem reported.
    try {
        TournamentClock check(c.tournament_zone);
    } catch (const std::runtime_error& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

}  // namespace manja::server::accounts
