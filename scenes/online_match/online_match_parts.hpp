#pragma once
// The pieces the "PlayArea_IND_Online" scene is built from, each in its own file. The play
// area's own parts (the HUD, the controller, its menus) need the local player, which the match
// creates over the network on its first frame in the room: they are built then.

namespace manja {
class World;
class GameObject;
}  // namespace manja
namespace manja::match {
class Player_Spawner;
class Playarea;
}  // namespace manja::match

namespace manja::scenes {

// The manager with its network view, the match clock, the room clock's stamp and the spawn
// points; the city's computer-kite spawners are switched off. Build after the city.
match::Player_Spawner& build_online_match_manager(World& w);

// The match's own canvas: the score and emoji rows with their templates, the clock, the chat
// button and its picker, the hint arrows, the waiting overlay with both players, the leaving
// notice and the rematch question and refusal.
void build_online_match_hud(World& w, match::Player_Spawner& spawner);

// Once the local player exists: the play area's HUD, aim aid, controller, menus, ambience and
// watchers, the match's canvas moved into the play canvas, and the board.
void build_online_play(World& w, match::Player_Spawner& spawner, GameObject& player);

// The two-sided board on the play scene's end panel, with play again and home.
void build_online_match_board(World& w, match::Player_Spawner& spawner, match::Playarea& pa);

void register_online_match_bindings();
// The score row and emoji row templates the manager builds its rows from.
void register_online_match_rows(World& world);

}  // namespace manja::scenes
