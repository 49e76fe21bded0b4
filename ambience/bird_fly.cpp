/*
 * Flies its object forward every frame, after first turning it at the lane's ends or, for a
 * Tukkal, resetting its height.
 */
#include "ambience/bird_fly.hpp"

#include "platform/core/world.hpp"

namespace manja::ambience {
namespace {

// Open bands: a flyer exactly on an end does not turn.
bool between(float x, float low, float high) {
    return x > low && x < high;
}

void face_yaw(Transform& t, float yaw) {
    Vec3 e = t.euler_angles();
    e.y = yaw;
    t.set_euler_angles(e);
}

}  // namespace

void BirdFly::update() {
    Transform& t = transform();
    Vec3 p = t.position();
    if (!Tukkal) {
        if (NEW_Plane) {
            // The yaw is set, not added, so several frames spent inside one band do not turn the
            // flyer again.
            if (between(p.x, -300, -201)) face_yaw(t, -90);
            if (between(p.x, -850, -801)) face_yaw(t, 90);
        } else {
            if (between(p.x, 301, 350)) face_yaw(t, -90);
            if (between(p.x, -350, -301)) face_yaw(t, 90);
        }
    } else if (p.y > 301 && p.x < 350) {
        // Only the height changes; x and z carry on.
        p.y = static_cast<float>(world().random().range(-30, -4));
        t.set_position(p);
    }
    t.translate({0, 0, speed * static_cast<float>(world().delta_time())});
}

}  // namespace manja::ambience
