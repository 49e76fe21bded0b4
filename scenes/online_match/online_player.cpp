#include "scenes/online_match/online_player.hpp"

#include "kite/camera_follow.hpp"
#include "kite/character_animation.hpp"
#include "kite/flying_kite.hpp"
#include "kite/kite_cut_detection_online.hpp"
#include "kite/player_camera.hpp"
#include "kite/rotation_kite.hpp"
#include "platform/core/world.hpp"
#include "platform/net/network_view.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "scenes/play_area/character_pose.hpp"
#include "scenes/play_area/kite_parts.hpp"
#include "scenes/play_area/play_area_layout.hpp"
#include "scenes/play_area/play_area_looks.hpp"

namespace manja::scenes {

namespace {

// Offsets from the kite's start: the player's view as in the play area, the character on the
// roof under it.
const Vec3 kCharacterOffset{0, -2, -6};

struct Character {
    GameObject* body;
    GameObject* reel;
};

Character build_character(World& w, Transform& root) {
    GameObject& character = w.create("Character_Obj", &root);
    character.transform().set_local_position(kCharacterOffset);
    auto& body = character.add_component<render::MeshRenderer>();
    body.materials = {character_cloth_looks().front()};
    body.cast_shadows = true;
    character.add_component<kite::CharacterAnimation>().play("holding_firki");
    character.add_component<CharacterPose>();

    // Another player's string starts at this reel in the character's hands.
    GameObject& reel = w.create("AI_Firki_Obj", &character.transform());
    reel.transform().set_local_position(layout::kComputerReel);
    auto& look = reel.add_component<render::MeshRenderer>();
    look.mesh = play_area_art().reel_mesh();
    look.materials = {reel_looks(1).front()};
    return {&character, &reel};
}

GameObject& build(World& w) {
    GameObject& root = w.create(kOnlinePlayerTemplate);
    auto& view = root.add_component<net::NetworkView>();
    Transform& r = root.transform();

    const Character character = build_character(w, r);

    GameObject& follow = w.create("Camera_Follow_Obj", &r);
    follow.transform().set_local_position(layout::kViewPosition);
    GameObject& eye = w.create("Player_Eye", &follow.transform());
    eye.transform().set_local_position(layout::kEyeOffset);
    auto& camera = eye.add_component<render::Camera>();
    camera.field_of_view = layout::kFieldOfView;
    camera.far_plane = 1500;

    // The string's trigger is what the other player's string cuts against.
    GameObject& hand = w.create("Hand_Point", &follow.transform());
    hand.set_tag("Player");
    hand.transform().set_local_position(layout::kHandOffset);
    hand.add_component<BoxCollider>(Vec3(0)).set_is_trigger(true);
    auto& detector = hand.add_component<kite::kite_cut_detection_Online>();

    GameObject& first_person_reel = w.create("Firki_Obj", &follow.transform());
    first_person_reel.transform().set_local_position(layout::kReelOffset);
    auto& reel_look = first_person_reel.add_component<render::MeshRenderer>();
    reel_look.mesh = play_area_art().reel_mesh();
    reel_look.materials = {reel_looks(1).front()};

    // The kite wears what its owner's "SendMyCurrentKite" names, not this client's choice.
    KiteParts parts = build_kite_parts(w, "Kite", &root, kShopKites);
    auto& flight = parts.kite->add_component<kite::FlyingKite>();
    flight.textureObj = parts.mesh;
    flight.tail = parts.tail;
    flight.CAM = &follow;
    parts.kite->add_component<kite::Rotation_Kite>();
    detector.MainKite = &flight;
    view.set_observed(&parts.kite->transform());

    auto& strings = follow.add_component<kite::Camera_Follow>();
    strings.LinePoint1 = &hand.transform();
    strings.LinePoint2 = &parts.point->transform();
    strings.LookObj = &parts.kite->transform();
    strings.Firki_Obj = &first_person_reel;
    strings.Character_Obj = character.body;
    strings.AI_Firki_Obj = character.reel;
    strings.string_width = layout::kPlayerStringWidth;
    strings.other_string_width = 2 * layout::kPlayerStringWidth;
    return root;
}

}  // namespace

void register_online_player(World& world) {
    world.register_template(kOnlinePlayerTemplate, build);
}

kite::Player_Camera& build_online_view(World& world) {
    GameObject& view = world.create("Player_View");
    auto& cam = view.add_component<kite::Player_Camera>();
    cam.string_width = layout::kPlayerStringWidth;
    return cam;
}

}  // namespace manja::scenes
