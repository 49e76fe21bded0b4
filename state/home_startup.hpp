#pragma once
// The store steps the home screen runs each time it starts, in their fixed order, before it lays
// out its canvases. The parts that belong to other screens come in as hooks.

#include <functional>
#include <string_view>

#include "state/stored_progress.hpp"

namespace manja::prefs {
class PrefStore;
}

namespace manja::state {

struct HomeStartupHooks {
    // Step 1: a full-screen advert was asked for by the scene the player came from.
    std::function<void()> show_fullscreen_ad;
    // Step 4: the snapshot the chat presence manager took at its creation; null when that
    // manager does not exist (the restore then waits for a start where it does).
    const MigrationSnapshot* migration = nullptr;
    // Step 8: the home screen acts on its one-shot navigation flags and resets them.
    std::function<void()> act_on_navigation_flags;
};

void run_home_startup(prefs::PrefStore& store, std::string_view weekday_name,
                      const HomeStartupHooks& hooks);

}  // namespace manja::state
