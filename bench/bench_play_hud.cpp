// The play screen's UI each frame in the real "PlayArea" scene, levels mode: the frame with its
// clock, lives and labels, then the draw list of every canvas; once while playing and once with
// the pause menu over the play. "allocs" is heap allocations per frame once warmed up; the
// levels mode's clock, lives and labels add none over a quick-mode frame (about 0.04 a frame
// either way, from the rest of the scene).
//
// Run: bench_play_hud --benchmark_min_time=0.5

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/play_world.hpp"
#include "match/playarea.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/input/input.hpp"
#include "platform/net/offline_net_client.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/build_draw_list.hpp"
#include "scenes/play_area/play_area_scene.hpp"
#include "state/pref_keys.hpp"
#include "tests/support/count_allocations.hpp"

namespace {

using namespace manja;

class Level : public bench::PlayWorld {
  public:
    explicit Level(bool paused) {
        log::silence(true);
        pref::MODE_SELECT.set(prefs, 2);
        pref::LVL_NO.set(prefs, 8);
        pref::IND_PAK_MODE_SELECT.set(prefs, 1);
        pref::FirstTime_Tutorial_Open.set(prefs, 100);
        scenes::register_play_area(world);
        world.scenes().load("PlayArea");
        world.step_frame(1.0 / 60);
        match::Playarea::Instance->BT_Info_Dialog_OK();
        if (paused) match::Playarea::Instance->BT_Pause();
        // Two seconds warm the labels, the glyph atlas and the draw list.
        for (int i = 0; i < 120; ++i) Frame();
    }

    void Frame() {
        world.step_frame(1.0 / 60);
        ui::build_draw_list(world, 1280, 720, list);
    }

    ui::DrawList list;
};

void run(benchmark::State& state, bool paused) {
    Level level(paused);
    const std::size_t before = heap::allocations();
    for (auto _ : state) {
        level.Frame();
        benchmark::DoNotOptimize(level.list.quads.data());
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(heap::allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["quads"] = static_cast<double>(level.list.quads.size());
}

void BM_PlayHudFrame(benchmark::State& state) {
    run(state, false);
}
BENCHMARK(BM_PlayHudFrame);

void BM_PlayHudFramePaused(benchmark::State& state) {
    run(state, true);
}
BENCHMARK(BM_PlayHudFramePaused);

}  // namespace

BENCHMARK_MAIN();
