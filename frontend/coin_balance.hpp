#pragma once
// The coin balance ("TOTAL_COIN"). Every change goes through here so the balance can neither go
// below 0 nor wrap past the largest int.

namespace manja::prefs {
class PrefStore;
}

namespace manja::frontend {

// The stored balance; a negative stored value reads as 0.
int coin_balance(const prefs::PrefStore& store);

// Adds `delta` (negative to spend), limited to 0..INT_MAX; returns the new balance.
int add_coins(prefs::PrefStore& store, int delta);

}  // namespace manja::frontend
