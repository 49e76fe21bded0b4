#pragma once
// What every route of the accounts service works with: the stores on one database, the
// presence hub, the tournament clock and the settings.

#include <cstdint>
#include <functional>

#include "server/accounts/account_store.hpp"
#include "server/accounts/accounts_config.hpp"
#include "server/accounts/attempt_limiter.hpp"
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
    Presence presence;
    TournamentClock tournament;
    ResultStore results;  // after the clock it counts windows by
    // Per address: wrong passwords in five minutes, new accounts in an hour.
    AttemptLimiter failed_logins{20, 5 * 60 * 1000};
    AttemptLimiter sign_ups{30, 3600 * 1000};
};

}  // namespace manja::server::accounts
