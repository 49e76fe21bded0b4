// Per-frame cost of the home screen as the window runs it: the real "HomeScreen" scene with its
// drifting kites, birds, turning sky and menus, stepped and turned into its UI draw list.
// Run: cmake --build build --target bench_home && build/bench/bench_home

#include <benchmark/benchmark.h>

#include <memory>

#include "frontend/counter.hpp"
#include "frontend/home_screen.hpp"
#include "platform/core/log.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/build_draw_list.hpp"
#include "scenes/scene_list.hpp"
#include "state/pref_keys.hpp"
#include "state/sound_manager.hpp"
#include "tests/support/headless_world.hpp"

namespace manja {
namespace {

struct HomeWorld {
    support::HeadlessWorld headless{std::nullopt, to_ticks(DateTime{2024, 1, 2, 10})};
    prefs::PrefStore& prefs = headless.store;
    World& world = headless.world;

    HomeWorld() {
        log::silence(true);
        scenes::register_scenes(world);
        pref::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW.set(prefs, 100);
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

// One frame of the home canvas: the scene's updates and the menus' draw list.
void BM_HomeFrame(benchmark::State& state) {
    HomeWorld h;
    ui::DrawList list;
    for (auto _ : state) {
        h.world.step_frame(1.0 / 60);
        ui::build_draw_list(h.world, 1920, 1080, list);
        benchmark::DoNotOptimize(list.quads.data());
    }
}
BENCHMARK(BM_HomeFrame);

}  // namespace
}  // namespace manja

BENCHMARK_MAIN();
