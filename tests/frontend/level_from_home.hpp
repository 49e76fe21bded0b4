#pragma once
// Entering a level of the levels mode from the home scene, with the keys the loading scene
// routes by; the scene is there after the next frame.

#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "state/pref_keys.hpp"

namespace manja::frontend::testing {

inline void enter_level(prefs::PrefStore& prefs, World& world, int level) {
    pref::LVL_NO.set(prefs, level);
    pref::ONLINE_MODE.set(prefs, 0);
    pref::MODE_SELECT.set(prefs, 2);
    pref::OFFLINE_ROOM_JOIN.set(prefs, 0);
    world.scenes().load("PlayArea");
}

}  // namespace manja::frontend::testing
