/*
 * Registers the offline room as a scene and builds it from the play scene's parts plus the room's
 * own. register_offline_room makes no scene objects itself; it sets up the bindings, the computer
 * kite and the callback that does. That callback, build, hands results from step to step: the
 * manager goes on to the HUD and the board, the camera to the play scene's HUD and the aim aid,
 * the controller to the board.
 */
#include "scenes/offline_room/offline_room_scene.hpp"

#include "kite/player_camera.hpp"
#include "platform/core/world.hpp"
#include "scenes/common/sound_object.hpp"
#include "scenes/offline_room/offline_room_parts.hpp"
#include "scenes/play_area/aim_aid_parts.hpp"
#include "scenes/play_area/computer_kite_template.hpp"
#include "scenes/play_area/play_area_bindings.hpp"
#include "scenes/play_area/play_area_menus_parts.hpp"
#include "scenes/play_area/play_area_parts.hpp"
#include "scenes/play_area/playarea_canvases.hpp"
#include "state/match_flags.hpp"

namespace manja::scenes {

namespace {

void build(World& w) {
    state::MatchFlags::reset_match_flags();
    build_sound_object(w);

    // The city comes first because the manager's builder looks up the roofs' spawners by name and
    // skips a roof it cannot find.
    build_play_area_city(w);
    // Before the kites: they read the opponent's looks from it when they start.
    match::Offline_Room_Manager& room = build_offline_room_manager(w);
    kite::Player_Camera& view = build_player(w);
    build_play_area_hud(w, view, *view.kite());
    build_aim_aid(w, view);
    match::Playarea& pa = build_playarea_controller(w);
    build_play_area_settings(w);
    build_play_area_ambience(w);
    build_play_area_watchers(w);
    // This needs the play canvas and the pause menu's restart button to exist already, as it finds
    // both by name.
    build_offline_room_hud(w, room);
    build_offline_room_board(w, room, pa);
}

}  // namespace

void register_offline_room(World& world) {
    register_play_area_bindings();
    register_offline_room_bindings();
    register_computer_kite(world);
    world.scenes().register_scene("PlayArea_OfflineRoom", build);
}

}  // namespace manja::scenes
