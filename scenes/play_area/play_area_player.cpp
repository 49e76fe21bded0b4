#include "kite/flying_kite.hpp"
#include "kite/kite_prefs.hpp"
#include "kite/player_camera.hpp"
#include "kite/random_tail_display.hpp"
#include "kite/rotation_kite.hpp"
#include "kite/texture_change.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_effect.hpp"
#include "scenes/play_area/kite_parts.hpp"
#include "scenes/play_area/play_area_layout.hpp"
#include "scenes/play_area/play_area_looks.hpp"
#include "scenes/play_area/play_area_parts.hpp"
#include "state/pref_keys.hpp"

namespace manja::scenes {

kite::Player_Camera& build_player(World& w) {
    GameObject& view = w.create("Player_View");
    view.transform().set_position(layout::kViewPosition);
    // The eye turns with the view, which faces the kite, from a little behind the player.
    GameObject& eye = w.create("Player_Eye", &view.transform());
    eye.transform().set_local_position(layout::kEyeOffset);
    auto& camera = eye.add_component<render::Camera>();
    camera.field_of_view = layout::kFieldOfView;
    camera.far_plane = 1500;

    // The string leaves from the hand; its trigger is what other strings cut against.
    GameObject& hand = w.create("Hand_Point", &view.transform());
    hand.set_tag("Player");
    hand.transform().set_local_position(layout::kHandOffset);
    hand.add_component<BoxCollider>(Vec3(0)).set_is_trigger(true);

    GameObject& sparks = w.create("SparkParticle", &hand.transform());
    auto& fx = sparks.add_component<render::ParticleEffect>();
    fx.kind = render::ParticleKind::Sparks;
    fx.looping = true;
    sparks.set_active(false);

    // The reels of the regional mode the match is played in.
    const int mode = pref::IND_PAK_MODE_SELECT.get(kite::find_prefs(w)) == 2 ? 2 : 1;
    GameObject& reel = w.create("Firki", &view.transform());
    reel.transform().set_local_position(layout::kReelOffset);
    auto& reel_look = reel.add_component<render::MeshRenderer>();
    reel_look.mesh = play_area_art().reel_mesh();
    reel_look.materials = {plain("Reel_Plain", {0.6f, 0.5f, 0.4f, 1})};
    auto& reel_chooser = reel.add_component<kite::Texture_Change>();
    reel_chooser.Reel = true;
    reel_chooser.New_Matirial = reel_looks(mode);

    KiteParts parts = build_kite_parts(w, "Player_Kite", nullptr, kShopKites);
    parts.looks->Player_Kite = true;
    auto& flight = parts.kite->add_component<kite::FlyingKite>();
    flight.textureObj = parts.mesh;
    flight.tail = parts.tail;
    parts.kite->add_component<kite::Rotation_Kite>();

    auto& cam = view.add_component<kite::Player_Camera>();
    cam.LinePoint1 = &hand.transform();
    cam.LinePoint2 = &parts.point->transform();
    cam.LookObj = &parts.kite->transform();
    cam.Firki_Obj = &reel;
    cam.SparkParticle = &sparks;
    cam.string_width = layout::kPlayerStringWidth;
    return cam;
}

}  // namespace manja::scenes
