/*
 * Builds three sibling objects under a view transform and returns plain pointers to them. Being
 * children, they move and turn with the view, so their places are local offsets taken from the
 * layout constants.
 */
#include "scenes/play_area/view_parts.hpp"

#include "platform/core/world.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "scenes/play_area/play_area_layout.hpp"
#include "scenes/play_area/play_area_looks.hpp"

namespace manja::scenes {

ViewParts build_view_parts(World& w, Transform& view) {
    ViewParts p;
    // The eye turns with the view, which faces the kite, from a little behind the player.
    GameObject& eye = w.create("Player_Eye", &view);
    // The offset is local: a world position here would leave the eye behind when the view moves.
    eye.transform().set_local_position(layout::kEyeOffset);
    auto& camera = eye.add_component<render::Camera>();
    camera.field_of_view = layout::kFieldOfView;
    camera.far_plane = 1500;
    p.eye = &eye;

    GameObject& hand = w.create("Hand_Point", &view);
    hand.set_tag("Player");
    hand.transform().set_local_position(layout::kHandOffset);
    // As a trigger the hand reports overlaps without pushing other bodies away.
    hand.add_component<BoxCollider>(Vec3(0)).set_is_trigger(true);
    p.hand = &hand;

    GameObject& reel = w.create("Firki", &view);
    reel.transform().set_local_position(layout::kReelOffset);
    auto& look = reel.add_component<render::MeshRenderer>();
    look.mesh = play_area_art().reel_mesh();
    // The list holds one material, so dressing the reel later means replacing entry 0.
    look.materials = {plain("Reel_Plain", {0.6f, 0.5f, 0.4f, 1})};
    p.reel = &reel;
    return p;
}

}  // namespace manja::scenes
