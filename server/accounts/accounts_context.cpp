/*
 * Assembles the state the routes share and supplies the default clock.
 */
#include "server/accounts/accounts_context.hpp"

#include <chrono>

namespace manja::server::accounts {

std::int64_t system_now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Members are built in the order the struct declares them: db before the stores that are given it,
// clock and tournament before results, which needs both.
AccountsContext::AccountsContext(const AccountsConfig& c, Clock now)
    : config(c),
      clock(now ? std::move(now) : Clock(system_now_ms)),
      db(database_path(c)),
      accounts(db, HashCost{c.hash_ops, c.hash_memory_mb}),
      tokens(db),
      presence(PresenceLimits{}, clock),
      tournament(c.tournament_zone),
      results(db, tournament, clock()) {}

}  // namespace manja::server::accounts
