/*
 * Small behaviours for the demo that share no events: the crate, the string and the beacon each
 * keep public counters or flags, and the HUD reads those fields on its update. Contacts set the
 * crate's and the string's fields, while a timed sequence sets the beacon's.
 */
#include "scenes/sandbox/sandbox_parts.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/text.hpp"

namespace manja::scenes {

void SandboxCrate::Drop() {
    // Only the height is reset; x and z stay where the crate came to rest. The velocity is cleared
    // so that speed from the last fall does not carry into the new one.
    Transform& t = transform();
    t.set_position({t.position().x, drop_height, t.position().z});
    t.set_euler_angles({0, 0, 0});
    if (auto* body = get_component<Rigidbody>()) body->clear_velocity();
    landed = false;
}

void SandboxCrate::on_collision_enter(const Collision& collision) {
    if (!collision.game_object().compare_tag("Ground")) return;
    landed = true;
    ++landings;
    log::info("Crate landed");
}

void SandboxString::on_trigger_enter(Collider& other) {
    if (!other.game_object().compare_tag("Player")) return;
    ++crossings;
    log::info("Strings crossed");
}

void SandboxSweep::fixed_update() {
    Transform& t = transform();
    const float z = t.position().z;
    // The direction is set, not flipped. A step that ends at z = 6.05 with a reach of 6 gives -1
    // again next time if still outside, so it cannot jitter at the end.
    if (z > reach) direction_ = -1;
    if (z < -reach) direction_ = 1;
    t.translate({0, 0, direction_ * speed * static_cast<float>(world().delta_time())},
                Space::World);
}

void SandboxBeacon::start() {
    auto blink = [](SandboxBeacon& self) -> Sequence {
        while (true) {
            co_await wait_seconds(0.5);
            if (self.light) self.light->set_active(!self.light->active_self());
            ++self.blinks;
        }
    };
    start_sequence(blink(*this));
}

void SandboxHud::update() {
    if (!label) return;
    std::string s = "Blinks " + std::to_string(beacon ? beacon->blinks : 0) + "  Crossings " +
                    std::to_string(string ? string->crossings : 0) + "  Crate " +
                    (crate && crate->landed ? "landed" : "falling");
    // Only touch the label when the line changes, so the frame allocates nothing otherwise.
    if (s != shown_) {
        shown_ = s;
        label->set_text(s);
    }
}

}  // namespace manja::scenes
