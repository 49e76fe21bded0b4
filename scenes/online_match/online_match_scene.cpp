#include "scenes/online_match/online_match_scene.hpp"

#include "kite/flying_kite.hpp"
#include "kite/player_camera.hpp"
#include "match/playarea.hpp"
#include "match/player_spawner.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "scenes/common/sound_object.hpp"
#include "scenes/online_match/online_match_parts.hpp"
#include "scenes/online_match/online_player.hpp"
#include "scenes/play_area/aim_aid_parts.hpp"
#include "scenes/play_area/play_area_bindings.hpp"
#include "scenes/play_area/play_area_menus_parts.hpp"
#include "scenes/play_area/play_area_parts.hpp"
#include "scenes/play_area/playarea_canvases.hpp"
#include "scenes/play_area/scene_lookup.hpp"
#include "state/match_flags.hpp"

namespace manja::scenes {

namespace {

void build(World& w) {
    state::MatchFlags::reset_match_flags();
    build_sound_object(w);
    build_play_area_city(w);
    // The view the HUD is wired to; the local player object hands it its string and kite.
    build_online_view(w);
    match::Player_Spawner& spawner = build_online_match_manager(w);
    build_online_match_hud(w, spawner);
    match::Player_Spawner* sp = &spawner;
    spawner.on_spawned = [sp](GameObject& player) {
        build_online_play(player.world(), *sp, player);
    };
}

}  // namespace

void build_online_play(World& w, match::Player_Spawner& spawner, GameObject& player) {
    // The view that follows the local kite is the player object's own, or one of the scene's.
    auto* view = player.get_component_in_children<kite::Player_Camera>(true);
    if (!view) view = w.find_object_of_type<kite::Player_Camera>(true);
    auto* kite = player.get_component_in_children<kite::FlyingKite>(true);
    if (!kite && view) kite = view->kite();
    if (!view || !kite) {
        log::error("the online player " + player.name() + " has no view and kite to play with");
        return;
    }
    w.build([&] {
        build_play_area_hud(w, *view, *kite);
        build_aim_aid(w, *view);
        match::Playarea& pa = build_playarea_controller(w);
        build_play_area_settings(w);
        build_play_area_ambience(w);
        build_play_area_watchers(w);
        // The match's rows, clock and picker go where the play's own HUD goes, so the end of
        // the match puts them away with it.
        GameObject* hud = named(w, "Online_HUD");
        if (hud && pa.Playarea_Can)
            hud->transform().set_parent(&pa.Playarea_Can->transform(), false);
        build_online_match_board(w, spawner, pa);
    });
}

void register_online_match(World& world) {
    register_play_area_bindings();
    register_online_match_bindings();
    register_online_player(world);
    register_online_match_rows(world);
    world.scenes().register_scene("PlayArea_IND_Online", build);
}

}  // namespace manja::scenes
