// Input: applying a frame's events at the start of the frame (every frame of the game).
//
// Run: bench_input --benchmark_min_time=0.5

#include <benchmark/benchmark.h>

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/input/joystick_indicator.hpp"

namespace {

using namespace manja;

// A quiet frame: nothing fed, two fingers resting, the joystick read by name.
void BM_QuietFrame(benchmark::State& state) {
    Input input;
    World world;
    input.attach(world);
    input.touch_begin(1, 100, 100);
    input.touch_begin(2, 500, 300);
    input.begin_frame(world);
    for (auto _ : state) {
        input.begin_frame(world);
        input.after_fixed_step(world);
        benchmark::DoNotOptimize(input.joystick().held("moveUp"));
    }
}
BENCHMARK(BM_QuietFrame);

// A busy frame: two moving fingers (one on the stick with an indicator), a key tap, mouse drag.
void BM_BusyFrame(benchmark::State& state) {
    Input input;
    World world;
    input.attach(world);
    input.joystick().set_touch_area({100, 100}, 60);
    world.create("indicator").add_component<JoystickIndicator>();
    input.touch_begin(1, 100, 100);
    input.touch_begin(2, 500, 300);
    input.begin_frame(world);
    float y = 0;
    for (auto _ : state) {
        y = y > 50 ? 0 : y + 1;
        input.touch_move(1, 100 - y, 100 + y);
        input.touch_move(2, 500, 300 + y);
        input.key_press(Key::Up);
        input.mouse_move(20, 20 + y);
        input.begin_frame(world);
        input.after_fixed_step(world);
        input.key_release(Key::Up);
        input.begin_frame(world);
        benchmark::DoNotOptimize(input.touch(0).position);
    }
    state.SetItemsProcessed(state.iterations() * 2);  // frames
}
BENCHMARK(BM_BusyFrame);

}  // namespace

BENCHMARK_MAIN();
