#include "scenes/play_area/play_area_scene.hpp"

#include "kite/player_camera.hpp"
#include "platform/core/world.hpp"
#include "scenes/common/sound_object.hpp"
#include "scenes/play_area/aim_aid_parts.hpp"
#include "scenes/play_area/computer_kite_template.hpp"
#include "scenes/play_area/level_result_watch.hpp"
#include "scenes/play_area/play_area_bindings.hpp"
#include "scenes/play_area/play_area_menus_parts.hpp"
#include "scenes/play_area/play_area_parts.hpp"
#include "scenes/play_area/playarea_canvases.hpp"
#include "state/match_flags.hpp"

namespace manja::scenes {

namespace {

void build(World& w) {
    // A fresh scene starts with fresh match flags; the controller then sets them for its play
    // kind when it starts.
    state::MatchFlags::reset_match_flags();

    // The surviving sound manager of an earlier scene wins; this one is for a scene that is
    // loaded first.
    build_sound_object(w);

    build_play_area_city(w);
    kite::Player_Camera& view = build_player(w);
    build_play_area_hud(w, view, *view.kite());
    build_aim_aid(w, view);
    build_playarea_controller(w);
    build_play_area_settings(w);
    build_play_area_ambience(w);
    build_play_area_watchers(w);
    build_level_result_watch(w);
}

}  // namespace

void register_play_area(World& world) {
    register_play_area_bindings();
    register_computer_kite(world);
    world.scenes().register_scene("PlayArea", build);
}

}  // namespace manja::scenes
