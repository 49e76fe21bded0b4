// The input path runs every frame: once its buffers are warm it must not touch the heap.

#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/input/joystick_indicator.hpp"
#include "tests/support/count_allocations.hpp"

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

    const heap::AllocationCount allocations;
    for (int f = 0; f < 3000; ++f) {
        feed(input, f);
        input.begin_frame(world);
        input.after_fixed_step(world);
        input.end_frame(world);
    }
    EXPECT_EQ(allocations.count(), 0u);
}

}  // namespace
}  // namespace manja
