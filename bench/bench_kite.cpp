// The kite's per-step and per-frame hot paths in the real "PlayArea" scene: one physics step
// with its frame, a frame alone, the player's flight step and string update on their own, and
// the whole step as the number of computer kites grows, and the aiming aid's frame (meeting
// points, glows, ring and edge arrows). "allocs" is heap allocations per play frame once the
// scene is warm (the goal is 0).
//
// Run: bench_kite --benchmark_min_time=0.5

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/play_world.hpp"
#include "kite/ai_flying_kite.hpp"
#include "kite/flying_kite.hpp"
#include "kite/kite_spawner.hpp"
#include "kite/player_camera.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/input/input.hpp"
#include "platform/net/offline_net_client.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "scenes/play_area/aim_aid.hpp"
#include "scenes/play_area/play_area_scene.hpp"
#include "state/pref_keys.hpp"
#include "tests/support/count_allocations.hpp"

namespace {

using namespace manja;

// The game's services around a world with the play scene loaded and flying for a few seconds.
class Match : public bench::PlayWorld {
  public:
    explicit Match(int extra_kites = 0) {
        log::silence(true);
        pref::MODE_SELECT.set(prefs, 1);
        pref::IND_PAK_MODE_SELECT.set(prefs, 1);
        scenes::register_play_area(world);
        world.scenes().load("PlayArea");
        world.step_frame(1.0 / 60);
        // More spawners further out, to see how the step grows with the number of kites.
        world.build([&] {
            for (int i = 0; i < extra_kites; ++i) {
                GameObject& o = world.create("Extra_Spawner_" + std::to_string(i));
                const float side = i % 2 == 0 ? -1.0f : 1.0f;
                o.transform().set_position({side * (10.0f + 3.0f * static_cast<float>(i % 8)), 2,
                                            20.0f + 6.0f * static_cast<float>(i)});
                auto& spawner = o.add_component<kite::Kite_Spawner>();
                spawner.Kite_Prefeb = "AI_Kite";
                spawner.kite_name = "AI_Kite_Extra_" + std::to_string(i);
            }
        });
        for (int i = 0; i < 240; ++i) world.step_frame(1.0 / 60);
    }
};

void report_allocations(benchmark::State& state, const heap::AllocationCount& allocations) {
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.count()),
                                                  benchmark::Counter::kAvgIterations);
}

// One physics step and the frame it belongs to, every spawner flying its kite.
void BM_PlayAreaStepAndFrame(benchmark::State& state) {
    Match m;
    const heap::AllocationCount allocations;
    for (auto _ : state) m.world.step_frame(World::kFixedStep);
    report_allocations(state, allocations);
    state.counters["kites"] =
        static_cast<double>(m.world.find_objects_of_type<kite::AI_FlyingKite>().size());
}
BENCHMARK(BM_PlayAreaStepAndFrame);

// A frame that runs no physics step: updates, sequences and late updates only.
void BM_PlayAreaFrameWithoutStep(benchmark::State& state) {
    Match m;
    const heap::AllocationCount allocations;
    for (auto _ : state) m.world.step_frame(0);
    report_allocations(state, allocations);
}
BENCHMARK(BM_PlayAreaFrameWithoutStep);

// The player's flight step alone, letting out (the busiest branch: climb, roll, edge check).
void BM_FlightStep(benchmark::State& state) {
    Match m;
    auto* kite = m.world.find_object_of_type<kite::FlyingKite>();
    for (auto _ : state) {
        kite::FlyingKite::Val_Dhil = 20;
        kite->reset_TIME = static_cast<float>(m.world.time_since_scene_load());
        kite->fixed_update();
        kite->transform().set_position(kite->tempPosition - Vec3(0, 0, 0.05f));
    }
    kite::FlyingKite::Val_Dhil = 10;
}
BENCHMARK(BM_FlightStep);

// The player's string, view and texts for one frame.
void BM_StringUpdate(benchmark::State& state) {
    Match m;
    auto* view = kite::Player_Camera::instance;
    for (auto _ : state) view->update();
}
BENCHMARK(BM_StringUpdate);

// One step and frame with 4 scene kites plus N more.
void BM_StepWithManyComputerKites(benchmark::State& state) {
    Match m(static_cast<int>(state.range(0)));
    const heap::AllocationCount allocations;
    for (auto _ : state) m.world.step_frame(World::kFixedStep);
    report_allocations(state, allocations);
    state.counters["kites"] =
        static_cast<double>(m.world.find_objects_of_type<kite::AI_FlyingKite>().size());
}
BENCHMARK(BM_StepWithManyComputerKites)->Arg(0)->Arg(12)->Arg(60);

// The computer kites' own steps alone (flight, string and trigger), 64 kites.
void BM_ComputerKiteSteps(benchmark::State& state) {
    Match m(60);
    const auto kites = m.world.find_objects_of_type<kite::AI_FlyingKite>();
    for (auto _ : state) {
        for (auto* k : kites) k->fixed_update();
    }
    state.counters["kites"] = static_cast<double>(kites.size());
}
BENCHMARK(BM_ComputerKiteSteps);

// The aiming aid's frame: every computer string against the player's, the glows, the ring and
// the arrows. Its slots are fixed, so extra kites past them cost nothing more.
void BM_AimAidFrame(benchmark::State& state) {
    Match m(static_cast<int>(state.range(0)));
    auto* aid = m.world.find_object_of_type<scenes::AimAid>();
    for (auto _ : state) aid->late_update();
    state.counters["glowing"] = aid->glowing();
    state.counters["arrows"] = aid->arrows_shown();
}
BENCHMARK(BM_AimAidFrame)->Arg(0)->Arg(4);

}  // namespace

BENCHMARK_MAIN();
