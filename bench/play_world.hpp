#pragma once
// The game's assembled world on the headless backends, as the play benchmarks run it. Each
// benchmark derives from it, fills the store and loads its scene.

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/prefs/pref_store.hpp"
#include "tests/support/headless_world.hpp"

namespace manja::bench {

struct PlayWorld {
    support::HeadlessWorld headless;
    prefs::PrefStore& prefs = headless.store;
    World& world = headless.world;
    Input& input = headless.game->input();
};

}  // namespace manja::bench
