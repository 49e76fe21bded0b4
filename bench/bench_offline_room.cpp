// The offline room's frame in the real "PlayArea_OfflineRoom" scene: a physics step with its
// frame while the match runs (score lines, opponent, clock), and the board's frame while the
// rematch wait counts down; each with the heap allocations per frame.
//
// Run: bench_offline_room --benchmark_min_time=0.5

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/play_world.hpp"
#include "match/offline_room_manager.hpp"
#include "match/playarea.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/input/input.hpp"
#include "platform/net/offline_net_client.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "scenes/scene_list.hpp"
#include "state/pref_keys.hpp"
#include "tests/support/count_allocations.hpp"

namespace {

using namespace manja;

// The game's services around a world with the offline room loaded and playing for a while.
class Room : public bench::PlayWorld {
  public:
    Room() {
        log::silence(true);
        pref::MODE_SELECT.set(prefs, 1);
        pref::OFFLINE_ROOM_JOIN.set(prefs, 1);
        pref::IND_PAK_MODE_SELECT.set(prefs, 1);
        pref::FirstTime_Tutorial_Open.set(prefs, 100);
        pref::MAIN_Player_NAME.set(prefs, "Asha");
        pref::OFFLINE_AI_NAME.set(prefs, "Rohit_K");
        scenes::register_scenes(world);
        world.scenes().load("PlayArea_OfflineRoom");
        Run(4);
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.step_frame(1.0 / 60);
    }
};

void report_allocations(benchmark::State& state, std::size_t before) {
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(heap::allocations() - before), benchmark::Counter::kAvgIterations);
}

// One physics step and its frame during the match.
void BM_OfflineRoomStepAndFrame(benchmark::State& state) {
    Room r;
    const std::size_t before = heap::allocations();
    for (auto _ : state) r.world.step_frame(World::kFixedStep);
    report_allocations(state, before);
}
BENCHMARK(BM_OfflineRoomStepAndFrame);

// A frame of the board while the rematch wait counts down (kept from ending).
void BM_RematchWaitFrame(benchmark::State& state) {
    Room r;
    match::Playarea::timeLeft = 0.1f;
    r.Run(7);
    auto& room = *match::Offline_Room_Manager::instance;
    room.WaitForConfirmation();
    room.waitForAiPlayer = -1000000;
    const std::size_t before = heap::allocations();
    for (auto _ : state) r.world.step_frame(World::kFixedStep);
    report_allocations(state, before);
}
BENCHMARK(BM_RematchWaitFrame);

}  // namespace

BENCHMARK_MAIN();
