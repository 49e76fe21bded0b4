#pragma once
// Reading the preference store from a kite component: a missing store reads every key as 0,
// like an absent key.

#include <string>
#include <string_view>

#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"

namespace manja::kite {

inline prefs::PrefStore* find_prefs(const World& world) {
    return world.services().find<prefs::PrefStore>();
}

inline int pref_int(const prefs::PrefStore* store, std::string_view key) {
    return store ? store->get_int(key) : 0;
}

inline void set_pref_int(prefs::PrefStore* store, std::string_view key, int value) {
    if (store) store->set_int(key, value);
}

// "Selected_Kite_MODE_" + mode and its kind.
inline std::string per_mode_key(std::string_view prefix, int mode) {
    return std::string(prefix) + std::to_string(mode);
}

}  // namespace manja::kite
