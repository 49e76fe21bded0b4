#pragma once
// The pieces the "PlayArea_OfflineRoom" scene adds to the play scene's, each in its own file.

namespace manja {
class World;
}
namespace manja::match {
class Offline_Room_Manager;
class Playarea;
}  // namespace manja::match

namespace manja::scenes {

// The match manager, with the city's roofs as the opponent's spawn points: the spawners are
// switched off, and the manager switches one on when the match starts. Build after the city.
match::Offline_Room_Manager& build_offline_room_manager(World& w);

// The two live score lines, the emoji bubble, the chat button with its picker and the hint
// arrows, on the in-play canvas. Build after the play scene's canvases.
void build_offline_room_hud(World& w, match::Offline_Room_Manager& room);

// The end score board in place of the play scene's end board: both sides, their highlights,
// the tie banner, play again, play with others, home and the rematch wait.
void build_offline_room_board(World& w, match::Offline_Room_Manager& room, match::Playarea& pa);

void register_offline_room_bindings();

}  // namespace manja::scenes
