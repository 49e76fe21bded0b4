#pragma once
// Entering a level of the levels mode from the home scene, with the keys the loading scene
// routes by; the scene is there after the next frame.

#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"

namespace manja::frontend::testing {

inline void enter_level(prefs::PrefStore& prefs, World& world, int level) {
    prefs.set_int("LVL_NO", level);
    prefs.set_int("ONLINE_MODE", 0);
    prefs.set_int("MODE_SELECT", 2);
    prefs.set_int("OFFLINE_ROOM_JOIN", 0);
    world.scenes().load("PlayArea");
}

}  // namespace manja::frontend::testing
