// The input path runs every frame: once its buffers are warm it must not touch the heap.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/input/joystick_indicator.hpp"

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

}  // namespace

// Counts every allocation of the program while counting is on.
void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
#if defined(__GNUC__) && !defined(__clang__)
// GCC cannot see that these deletes pair with the malloc-based new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace manja {
namespace {

// A busy frame: two fingers (one on the stick), keys, the mouse, the driver's commands. Keys and
// buttons are tapped faster than frames can show, so the backlog fills and is dropped too.
void feed(Input& input, int frame) {
    const float wobble = static_cast<float>(frame % 7) * 3;
    if (frame % 4 == 0) {
        input.touch_begin(1, 100, 100);
        input.touch_begin(2, 500, 300);
    } else if (frame % 4 == 3) {
        input.touch_end(1, 100, 140);
        input.touch_cancel(2);
    } else {
        input.touch_move(1, 100 - wobble, 100 + wobble);
        input.touch_move(2, 500, 300 + wobble);
    }
    input.key_press(Key::Up);
    input.key_release(Key::Up);
    input.mouse_press(0, 10, 10);
    input.mouse_move(20, 20 + wobble);
    input.mouse_release(0, 20, 20);
    VirtualJoystick& stick = input.joystick();
    stick.press("JoyPress");
    stick.drag_to({-wobble, 40}, 60);
    stick.release("JoyPress");
    stick.set_angle(wobble);
    (void)stick.held("moveSideways");  // an unknown name
    (void)stick.went_down_this_step("moveUp");
}

TEST(InputAllocation, BusyFramesAllocateNothingOnceWarm) {
    Input input;
    World world;
    input.attach(world);
    input.joystick().set_touch_area({100, 100}, 60);
    world.create("indicator").add_component<JoystickIndicator>();

    for (int f = 0; f < 3000; ++f) {
        feed(input, f);
        input.begin_frame(world);
        input.after_fixed_step(world);
    }

    g_allocations = 0;
    g_counting = true;
    for (int f = 0; f < 3000; ++f) {
        feed(input, f);
        input.begin_frame(world);
        input.after_fixed_step(world);
        input.end_frame(world);
    }
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
}

}  // namespace
}  // namespace manja
