/*
 * Keeps a camera behind its target: update finds a target if needed and eases distance to 4 and
 * height to 0, then late_update places the camera from those values.
 */
#include "ambience/orbit_around_camera.hpp"

#include "platform/core/world.hpp"

namespace manja::ambience {

void OrbitAroundCamera::drop_gone_target() {
    // The target is not owned, so each step lets go of it once its object is due to be destroyed.
    if (target && target->game_object().destroy_pending()) target = nullptr;
}

void OrbitAroundCamera::start() {
    drop_gone_target();
    if (target) distance = glm::length(transform().position() - target->position());
}

void OrbitAroundCamera::update() {
    drop_gone_target();
    if (!target) {
        if (GameObject* player = world().find_with_tag("Player")) target = &player->transform();
    }
    const float t = static_cast<float>(world().delta_time()) * 0.8f;
    distance += (4 - distance) * t;
    height += (0 - height) * t;
}

void OrbitAroundCamera::late_update() {
    drop_gone_target();
    if (!target) return;
    x = target->euler_angles().y;
    const Quat turn = euler_to_quat({0, x, 0});
    const Vec3 at = target->position();
    // At yaw 0 this is straight back along z by distance.
    transform().set_position(at + turn * Vec3(0, height, -distance));
    transform().look_at(at);
}

}  // namespace manja::ambience
