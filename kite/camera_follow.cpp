/*
 * Draws one string between a hand end and a kite end and decides at start which client may drive
 * it. awake creates the line and finds the trigger, so it has to run before start, which rewrites
 * the line's widths on a passive copy. Each update reads both ends, turns this object towards the
 * kite, then lays the line and trigger between the ends it read, or collapses them once the kite
 * is dead. Ownership is asked again every frame, while the hand-off and the disabling of
 * components happen at start.
 */
#include "kite/camera_follow.hpp"

#include "kite/flying_kite.hpp"
#include "kite/kite_cut_detection_online.hpp"
#include "kite/kite_prefs.hpp"
#include "kite/player_camera.hpp"
#include "kite/string_colours.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/net/net_client.hpp"
#include "platform/net/network_view.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/ui/text.hpp"
#include "state/match_flags.hpp"
#include "state/pref_keys.hpp"

namespace manja::kite {

using Playarea = state::MatchFlags;

namespace {
constexpr float kReelDegreesPerFrame = 10;
}

void Camera_Follow::awake() {
    DoriShow = 1;
    line = &game_object().add_component<render::LineRenderer>();
    line->start_width = string_width;
    line->end_width = string_width;
    line->set_colors({0, 0, 1, 1}, {0, 0, 1, 1});
    if (LinePoint1) trigger_ = LinePoint1->game_object().get_component<BoxCollider>();
}

// An object without a network view counts as owned, so play without a network takes the owner's
// branches.
bool Camera_Follow::owned_here() const {
    const auto* view = transform().root().game_object().get_component<net::NetworkView>();
    return !view || view->is_mine();
}

bool Camera_Follow::online() const {
    return pref::ONLINE_MODE.get(find_prefs(world())) == 1;
}

FlyingKite* Camera_Follow::kite() const {
    return LookObj ? LookObj->game_object().get_component<FlyingKite>() : nullptr;
}

void Camera_Follow::start() {
    if (online()) {
        if (owned_here()) {
            hand_off();
        } else {
            become_passive();
        }
    }
    if (nameOfPlayer) {
        const auto* view = transform().root().game_object().get_component<net::NetworkView>();
        const auto* client = world().services().find<net::NetClient>();
        const net::Player* owner = view && client ? client->find_player(view->owner()) : nullptr;
        // A missing view, client or player gives an empty name, so the label does not keep the
        // scene's text.
        nameOfPlayer->set_text(owner ? owner->nick_name : std::string());
    }
}

// Passes the pointers, not positions, so the local view follows the same transforms this object
// goes on using.
void Camera_Follow::hand_off() {
    if (Player_Camera* view = Player_Camera::instance) {
        view->LinePoint1 = LinePoint1;
        view->LinePoint2 = LinePoint2;
        view->LookObj = LookObj;
    }
    if (Character_Obj) Character_Obj->set_active(false);
    if (Firki_Obj) Firki_Obj->set_active(false);
}

void Camera_Follow::become_passive() {
    line->start_width = other_string_width;
    line->end_width = other_string_width;
    for (auto* camera : game_object().get_components<render::Camera>()) camera->set_enabled(false);
    // Searches this object and its direct children; a camera nested deeper stays enabled.
    for (Transform* child : transform().children()) {
        if (auto* camera = child->game_object().get_component<render::Camera>()) {
            camera->set_enabled(false);
        }
    }
    if (Firki_Obj) Firki_Obj->set_active(false);
    if (FlyingKite* k = kite()) {
        k->set_enabled(false);
        // The owner's stream places this copy; the physics must not push it about meanwhile.
        if (auto* body = k->get_component<Rigidbody>()) body->set_is_kinematic(true);
    }
    if (Character_Obj) Character_Obj->set_active(true);
    if (LinePoint1) {
        if (auto* detector = LinePoint1->game_object().get_component<kite_cut_detection_Online>()) {
            world().destroy(*detector);
        }
    }
}

void Camera_Follow::update() {
    if (!LinePoint1 || !LinePoint2 || !LookObj) return;
    const bool is_online = online();
    const bool mine = owned_here();
    // Another player's string starts at the character's reel. The hand end is a child of this
    // object, so it is pinned again once this object has turned to the kite below.
    const bool from_character = is_online && !mine && AI_Firki_Obj;
    if (from_character) LinePoint1->set_position(AI_Firki_Obj->transform().position());
    // Both ends are read before look_at, because turning this object carries its child, the hand
    // end, along.
    startPos = LinePoint1->position();
    endPos = LinePoint2->position();

    const FlyingKite* k = kite();
    const bool dead = k && k->isDeath;
    if (is_online && !dead && Playarea::CHK_ShowResult != 1 && Firki_Obj) {
        // FlyingKite's physics step sets these shared flags. Letting out wins if both are set, and
        // the turn is per frame, so the reel's speed follows the frame rate.
        if (Player_Camera::Firki_Dhil) {
            Firki_Obj->transform().rotate({-kReelDegreesPerFrame, 0, 0});
        } else if (Player_Camera::Firki_Khech) {
            Firki_Obj->transform().rotate({kReelDegreesPerFrame, 0, 0});
        }
    }

    const Vec3 kite_at = LookObj->position();
    transform().look_at(kite_at);
    if (from_character) LinePoint1->set_position(startPos);
    if (mine) {
        const Vec3 facing = quat_to_euler(look_rotation(kite_at - transform().position()));
        // Roll is read back and kept, because FlyingKite steers with it; only pitch and yaw come
        // from the line of sight.
        LookObj->set_euler_angles({facing.x, facing.y, LookObj->euler_angles().z});
        // The local view measures and turns from where the player stands.
        if (is_online && Player_Camera::instance && Player_Camera::instance->LookObj == LookObj) {
            Player_Camera::instance->transform().set_position(transform().position());
        }
    }

    // After the game is over a live kite's line keeps the last positions it was given.
    if (!dead && Playarea::CHK_GameOver != 1) {
        line->set_positions(startPos, endPos);
        LinePoint1->look_at(endPos);
        if (trigger_) {
            const float d = glm::distance(startPos, endPos);
            // The hand end looks along the string, so the box grows along its z. With d = 20 the
            // centre is 9.5 and the box spans -0.5 to 19.5, ending half a unit short of the kite
            // at unit scale.
            trigger_->set_center({0, 0, d * 0.5f - 0.5f});
            trigger_->set_size({trigger_thickness, trigger_thickness, d});
        }
    }
    if (dead) Delete_Dori();
}

void Camera_Follow::Check_Selected_Item(int reel) {
    if (!line) return;
    if (owned_here()) {
        const auto* prefs = find_prefs(world());
        reel = pref::Selected_Reel_MODE(pref::IND_PAK_MODE_SELECT.get(prefs)).get(prefs);
    }
    const Vec4 c = line_colour(reel_string_colour(reel));
    line->set_colors(c, c);
}

// update repeats this on each frame while the kite is dead, so the collapsed string follows the
// falling kite.
void Camera_Follow::Delete_Dori() {
    if (!LinePoint1 || !LinePoint2) return;
    const Vec3 end = LinePoint2->position();
    if (line) line->set_positions(end, end);
    LinePoint1->look_at(end);
    if (trigger_) {
        trigger_->set_center(Vec3(0));
        trigger_->set_size(Vec3(0));
    }
}

void Camera_Follow::Mobile_Vibrate() {
    // The stored value is inverted: 0 means on, and anything else returns here.
    if (pref::VIBRATE.get(find_prefs(world())) != 0) return;
    if (auto* device = world().services().find<device::Device>()) device->vibrate();
}

}  // namespace manja::kite
