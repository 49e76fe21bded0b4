#include "frontend/coin_balance.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/prefs/pref_store.hpp"

namespace manja::frontend {

int coin_balance(const prefs::PrefStore& store) {
    return std::max(0, store.get_int("TOTAL_COIN"));
}

int add_coins(prefs::PrefStore& store, int delta) {
    const std::int64_t sum = std::int64_t{coin_balance(store)} + delta;
    const auto coins =
        static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
    store.set_int("TOTAL_COIN", coins);
    return coins;
}

}  // namespace manja::frontend
