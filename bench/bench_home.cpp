// Per-frame cost of the home screen as the window runs it: the real "HomeScreen" scene with its
// drifting kites, birds, turning sky and menus, stepped and turned into its UI draw list.
// Run: cmake --build build --target bench_home && build/bench/bench_home

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/home_world.hpp"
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

namespace manja {
namespace {

using bench::HomeWorld;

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
