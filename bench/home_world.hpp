#pragma once
// The real "HomeScreen" scene in a headless world, past its first-run dialogs and its first two
// seconds, for the benchmarks of the home screen's frames.

#include <string_view>

#include "frontend/counter.hpp"
#include "platform/core/log.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/core/world.hpp"
#include "scenes/scene_list.hpp"
#include "state/pref_keys.hpp"
#include "state/sound_manager.hpp"
#include "tests/support/headless_world.hpp"

namespace manja::bench {

struct HomeWorld {
    support::HeadlessWorld headless{std::nullopt, to_ticks(DateTime{2024, 1, 2, 10})};
    prefs::PrefStore& prefs = headless.store;
    World& world = headless.world;

    // `user_name`: the account the home shows as logged in (empty: a guest).
    explicit HomeWorld(std::string_view user_name = {}) {
        log::silence(true);
        scenes::register_scenes(world);
        pref::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW.set(prefs, 100);
        if (!user_name.empty()) pref::User_Name.set(prefs, user_name);
        world.scenes().load("HomeScreen");
        for (int i = 0; i < 120; ++i) world.step_frame(1.0 / 60);
    }
    ~HomeWorld() {
        for (const auto& o : world.objects()) world.destroy(*o);
        world.step_frame(1.0 / 60);
        frontend::Counter::instance = nullptr;
        state::Sound_Manager::instance = nullptr;
    }
};

}  // namespace manja::bench
