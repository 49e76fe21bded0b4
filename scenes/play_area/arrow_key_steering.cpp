/*
 * Turns the held arrow keys into one side each frame and drags the shared on-screen stick when
 * that side changes.
 */
#include "scenes/play_area/arrow_key_steering.hpp"

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/input/virtual_joystick.hpp"

namespace manja::scenes {

void ArrowKeySteering::awake() {
    input_ = world().services().find<Input>();
}

void ArrowKeySteering::push(int side) {
    if (side == side_ || !input_) return;
    side_ = side;
    input_->joystick().drag_to({radius * static_cast<float>(side), 0}, radius);
}

void ArrowKeySteering::update() {
    if (!input_) return;
    VirtualJoystick& stick = input_->joystick();
    if (stick.held(VirtualJoystick::JoyPress)) {
        // Forgetting the side lets a key that is still held push the knob again once the finger
        // lifts.
        side_ = 0;  // the finger moves the knob now
        return;
    }
    const bool left = input_->key(Key::Left);
    const bool right = input_->key(Key::Right);
    // Both keys together cancel to 0, the same as neither.
    push(left == right ? 0 : (left ? -1 : 1));
}

void ArrowKeySteering::on_disable() {
    push(0);
}

}  // namespace manja::scenes
