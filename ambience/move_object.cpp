/*
 * Eases local x towards st or end while a looping sequence flips Move to choose between them.
 */
#include "ambience/move_object.hpp"

#include <algorithm>

#include "platform/core/world.hpp"

namespace manja::ambience {

void MoveObject::start() {
    st = transform().local_position().x;
    // Left wins when both flags are set; with neither, end keeps the value it already had.
    if (Left) {
        end = st + Distance;
    } else if (right) {
        end = st - Distance;
    }
    started_ = true;
    start_sequence(toggle());
}

void MoveObject::on_enable() {
    // The first enable comes before start, which starts the loop itself.
    if (started_) start_sequence(toggle());
}

Sequence MoveObject::toggle() {
    while (true) {
        Move = false;
        co_await wait_seconds(delay_Time);
        Move = true;
        co_await wait_seconds(delay_Time);
    }
}

void MoveObject::update() {
    Vec3 p = transform().local_position();
    const float target = Move ? st : end;
    // With Speed 5 a 0.02 s frame covers a tenth of the gap; the clamp stops long frames
    // overshooting.
    const float t = std::clamp(static_cast<float>(world().delta_time()) * Speed, 0.0f, 1.0f);
    p.x += (target - p.x) * t;
    transform().set_local_position(p);
}

}  // namespace manja::ambience
