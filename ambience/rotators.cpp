/*
 * Turns objects in two ways: the yaw components advance an angle read once in start and write it
 * back whole, while the other two add a fixed rotation at each update.
 */
#include "ambience/rotators.hpp"

#include "platform/core/world.hpp"

namespace manja::ambience {
namespace {

// Left wins when both flags are set; with neither the result is 0 and the callers skip the
// rotation.
float step(bool left, bool right, float speed) {
    if (left) return speed;
    if (right) return -speed;
    return 0;
}

}  // namespace

void Rotate::start() {
    angle = transform().euler_angles();
}

void Rotate::update() {
    angle.y += 100 * static_cast<float>(world().delta_time());
    transform().set_euler_angles(angle);
}

void Rotate_Y_Rotation::start() {
    angle = transform().euler_angles();
}

void Rotate_Y_Rotation::update() {
    angle.y += Speed * static_cast<float>(world().delta_time());
    transform().set_euler_angles(angle);
}

void Rotate_Image::update() {
    if (const float s = step(Left, Right, speed); s != 0) transform().rotate({0, 0, s});
}

void Rotate_Kite_Circle::update() {
    if (const float s = step(Left, Right, speed); s != 0) transform().rotate({0, s, 0});
}

}  // namespace manja::ambience
