// The online match's manager object: its network view of the scene, the match clock, the stamp
// of the room clock, the spawn points of the three roles and the board's pictures.
#include "kite/kite_spawner.hpp"
#include "match/countdown_timer.hpp"
#include "match/player_spawner.hpp"
#include "match/time_manager.hpp"
#include "platform/core/world.hpp"
#include "platform/net/network_view.hpp"
#include "scenes/online_match/online_match_parts.hpp"
#include "scenes/online_match/online_player.hpp"
#include "scenes/play_area/play_area_layout.hpp"
#include "scenes/play_area/play_area_looks.hpp"
#include "scenes/play_area/scene_lookup.hpp"

namespace manja::scenes {

using match::Player_Spawner;

namespace {

// The manager's view: a view of the scene, the same id on every client.
constexpr int kManagerViewId = 1;
// A player's object is placed by its kite's start; the player stands behind and below it, as
// on the player's own building, where the start is the origin.
const Vec3 kStartFromRoof{0, 2, 6};

}  // namespace

Player_Spawner& build_online_match_manager(World& w) {
    // The roofs carry players here, not computer kites.
    for (const layout::Roof& roof : layout::kRoofs) {
        if (GameObject* point = named(w, roof.spawner)) point->set_active(false);
    }
    // The master's place is the player's own building; another player takes the first or the
    // second roof in front, across the field from it.
    const Vec3 places[3] = {Vec3(0), layout::kRoofs[0].top + kStartFromRoof,
                            layout::kRoofs[1].top + kStartFromRoof};

    GameObject& o = w.create("Player_Spawner");
    o.add_component<net::NetworkView>(kManagerViewId);
    auto& timer = o.add_component<match::CountdownTimer>();
    w.create("Time_Manager").add_component<match::TimeManager>();
    auto& spawner = o.add_component<Player_Spawner>();
    spawner.timer = &timer;
    spawner.player_Prefeb = kOnlinePlayerTemplate;
    for (std::size_t i = 0; i < 3; ++i) {
        GameObject& point = w.create("Player_POS_" + std::to_string(i));
        point.transform().set_position(places[i]);
        spawner.Player_POS[i] = &point;
    }
    for (int i = 0; i < art::kAvatarsPerSet; ++i) {
        spawner.All_Avtar_Image.push_back(play_area_art().avatar(1, i));
        spawner.All_Avtar_Image_China.push_back(play_area_art().avatar(2, i));
    }
    spawner.flag_images = {play_area_art().flag(1), play_area_art().flag(2)};
    spawner.Medal_Image = {play_area_art().medal(art::Medal::Gold),
                           play_area_art().medal(art::Medal::Silver)};
    return spawner;
}

}  // namespace manja::scenes
