#pragma once
// The preference store a kite component reads, or null; through a null store every key reads as
// absent (state/pref_keys.hpp).

#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"

namespace manja::kite {

inline prefs::PrefStore* find_prefs(const World& world) {
    return world.services().find<prefs::PrefStore>();
}

}  // namespace manja::kite
