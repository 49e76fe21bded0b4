/*
 * Turns its object each frame to face the camera's LookObj, if there is one.
 */
#include "ambience/canvas_look_at.hpp"

#include "kite/player_camera.hpp"

namespace manja::ambience {

void CanvasLookAt::update() {
    const kite::Player_Camera* view = kite::Player_Camera::instance;
    if (!view || !view->LookObj) return;
    const Vec3 target = view->LookObj->position();
    // Equal positions give no direction to look in.
    if (target != transform().position()) transform().look_at(target);
}

}  // namespace manja::ambience
