#pragma once
// What every route of the accounts service works with: the stores on one database, the
// presence hub, the tournament clock and the settings.

#include <cstdint>
#include <functional>

#include "server/accounts/account_store.hpp"
#include "server/accounts/accounts_config.hpp"
#include "server/accounts/database.hpp"
#include "server/accounts/presence.hpp"
#include "server/accounts/result_store.hpp"
#include "server/accounts/token_store.hpp"
#include "server/accounts/tournament_windows.hpp"

namespace manja::server::accounts {

using Clock = std::function<std::int64_t()>;  // milliseconds since 1970
std::int64_t system_now_ms();

struct AccountsContext {
    AccountsContext(const AccountsConfig& config, Clock clock);

    std::int64_t now_ms() const { return clock(); }
    std::int64_t now_s() const { return clock() / 1000; }
    std::int64_t token_expiry() const {
        return now_s() + static_cast<std::int64_t>(config.token_lifetime);
    }

    AccountsConfig config;
    Clock clock;
    Database db;
    AccountStore accounts;
    TokenStore tokens;
    ResultStore results;
    Presence presence;
    TournamentClock tournament;
};

}  // namespace manja::server::accounts
