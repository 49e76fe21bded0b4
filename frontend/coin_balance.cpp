/*
 * add_coins starts from coin_balance, so a negative stored total counts as 0 before the change
 * applies.
 */
#include "frontend/coin_balance.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/prefs/pref_store.hpp"
#include "state/pref_keys.hpp"

namespace manja::frontend {

int coin_balance(const prefs::PrefStore& store) {
    return std::max(0, pref::TOTAL_COIN.get(store));
}

int add_coins(prefs::PrefStore& store, int delta) {
    // Summed in 64 bits: 2147483600 plus 100 would overflow an int, here it stops at 2147483647.
    const std::int64_t sum = std::int64_t{coin_balance(store)} + delta;
    const auto coins =
        static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
    pref::TOTAL_COIN.set(store, coins);
    return coins;
}

}  // namespace manja::frontend
