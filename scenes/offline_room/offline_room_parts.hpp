#pragma once
// The pieces the "PlayArea_OfflineRoom" scene adds to the play scene's, each in its own file.

#include <array>
#include <string_view>

#include "match/score_board.hpp"

namespace manja {
class World;
class GameObject;
class Transform;
}  // namespace manja
namespace manja::match {
class Offline_Room_Manager;
class Playarea;
}  // namespace manja::match

namespace manja::scenes {

struct OfflineRoomTexts;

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

// One side of a two-sided end board, as the offline room and the online match show it.
struct BoardSide {
    const char* prefix;  // "Side1" or "Side2": the objects' names and the highlight's
    float x;             // its centre on the panel
    int flag_mode;       // the regional mode whose flag it shows first
    std::string_view kites_cut, coins;
};
inline constexpr float kBoardSideX = 330;
// Builds the side into `out`; returns its highlight ("ScorePart1" or "ScorePart2"), hidden.
GameObject& build_board_side(World& w, Transform& panel, const BoardSide& side,
                             match::GameOverPanel& out);
// The tie banner over the middle of the board; hidden.
GameObject& build_tie_banner(World& w, Transform& panel, std::string_view caption);
// Both sides of a two-player board on `panel` and its tie banner (returned, hidden): side 1 shows
// the flag of regional mode `mode` first, side 2 the other's; their objects go to `pa`.
GameObject& build_board_sides(World& w, Transform& panel, const OfflineRoomTexts& t, int mode,
                              match::GameOverPanel& one, match::GameOverPanel& two,
                              match::Playarea& pa);
// The two hint arrows, left and right of the top middle of `parent`, `spread` apart; hidden.
std::array<GameObject*, 2> build_hint_arrows(World& w, Transform& parent, float spread);
// Empties the play scene's end panel for a two-sided board under `title`; null without one.
Transform* take_over_end_panel(World& w, match::Playarea& pa, std::string_view title);

}  // namespace manja::scenes
