/*
 * Assembles the player's side of the play scene: a view object with its hand, reel and sparks, and
 * a separate kite with its flight components. Player_Camera joins the two, holding the hand and
 * the kite's string point as the ends of the line. It is added last because it points at parts
 * made before it, and the returned reference is what the scene passes on to the HUD and the aim
 * aid.
 */
#include "kite/flying_kite.hpp"
#include "kite/kite_prefs.hpp"
#include "kite/player_camera.hpp"
#include "kite/random_tail_display.hpp"
#include "kite/rotation_kite.hpp"
#include "kite/texture_change.hpp"
#include "platform/core/world.hpp"
#include "platform/render/particle_effect.hpp"
#include "scenes/play_area/kite_parts.hpp"
#include "scenes/play_area/play_area_layout.hpp"
#include "scenes/play_area/play_area_looks.hpp"
#include "scenes/play_area/play_area_parts.hpp"
#include "scenes/play_area/view_parts.hpp"
#include "state/pref_keys.hpp"

namespace manja::scenes {

kite::Player_Camera& build_player(World& w) {
    GameObject& view = w.create("Player_View");
    view.transform().set_position(layout::kViewPosition);
    const ViewParts parts_of_view = build_view_parts(w, view.transform());
    GameObject& hand = *parts_of_view.hand;
    GameObject& reel = *parts_of_view.reel;

    GameObject& sparks = w.create("SparkParticle", &hand.transform());
    auto& fx = sparks.add_component<render::ParticleEffect>();
    fx.kind = render::ParticleKind::Sparks;
    fx.looping = true;
    // Looping is set on the effect, but the object stays hidden until something activates it; the
    // camera gets a pointer to it below.
    sparks.set_active(false);

    // The reels of the regional mode the match is played in.
    const int mode = pref::IND_PAK_MODE_SELECT.get(kite::find_prefs(w)) == 2 ? 2 : 1;
    auto& reel_chooser = reel.add_component<kite::Texture_Change>();
    reel_chooser.Reel = true;
    // mode is 1 or 2 by now, as each stored value other than 2 has become 1.
    reel_chooser.New_Matirial = reel_looks(mode);

    KiteParts parts = build_kite_parts(w, "Player_Kite", nullptr, kShopKites);
    parts.looks->Player_Kite = true;
    auto& flight = parts.kite->add_component<kite::FlyingKite>();
    // The flight gets the mesh and tail of this same kite, which build_kite_parts has already
    // made.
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
