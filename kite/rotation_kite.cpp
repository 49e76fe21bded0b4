/*
 * Turns two held-button flags into a steady turn about the z axis: pressing sets a flag and makes
 * the body kinematic, and update adds 4 degrees per call, so 90 updates make a full turn.
 */
#include "kite/rotation_kite.hpp"

#include "kite/rotation_kite_loop.hpp"
#include "platform/physics/rigidbody.hpp"

namespace manja::kite {

void Rotation_Kite::set_kinematic(bool on) {
    if (auto* body = get_component<Rigidbody>()) body->set_is_kinematic(on);
}

void Rotation_Kite::Rotate_Left() {
    set_kinematic(true);
    LFT_Click = true;
}

void Rotation_Kite::Rotate_Right() {
    set_kinematic(true);
    RIT_Click = true;
}

void Rotation_Kite::Rotate_Left_STOP() {
    set_kinematic(false);
    LFT_Click = false;
}

void Rotation_Kite::Rotate_Right_STOP() {
    set_kinematic(false);
    RIT_Click = false;
}

void Rotation_Kite::start() {
    start_sequence(toggle_every_second(left_Rotate));
}

void Rotation_Kite::update() {
    // Left is tested first, so it wins while both flags are set.
    if (LFT_Click) {
        transform().rotate({0, 0, kDegreesPerFrame});
    } else if (RIT_Click) {
        transform().rotate({0, 0, -kDegreesPerFrame});
    }
}

}  // namespace manja::kite
