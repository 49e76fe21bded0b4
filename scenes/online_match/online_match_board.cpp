// The online match's end board on the play scene's end panel: the local player on the left,
// the opponent on the right, the winner's side lit; play again asks the opponent, home leaves.
#include <string>

#include "match/playarea.hpp"
#include "match/player_spawner.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/widgets.hpp"
#include "scenes/offline_room/offline_room_parts.hpp"
#include "scenes/offline_room/offline_room_texts.hpp"
#include "scenes/offline_room/room_looks.hpp"
#include "scenes/online_match/online_match_parts.hpp"
#include "scenes/online_match/online_match_texts.hpp"
#include "state/pref_keys.hpp"

namespace manja::scenes {

using match::Playarea;
using match::Player_Spawner;
using A = ui::TextAnchor;

void build_online_match_board(World& w, Player_Spawner& sp, Playarea& pa) {
    const auto* store = w.services().find<prefs::PrefStore>();
    const int language = pref::SELECTED_LANGUAGE.get(store);
    const OfflineRoomTexts& t = offline_room_texts(language);
    const OnlineMatchTexts& ot = online_match_texts(language);
    const int mode = pref::IND_PAK_MODE_SELECT.get(store) == 2 ? 2 : 1;

    Transform* frame = take_over_end_panel(w, pa, t.match_over);
    if (!frame) return;
    Transform& panel = *frame;
    // The flags are set from each player's own mode when the board is filled.
    sp.Tie_Img = &build_board_sides(w, panel, t, mode, sp.GameOverPanel1, sp.GameOverPanel2, pa);

    ui::Button& again = room::button(w, "PlayAgain_Button", panel, {0.5f, 0.5f}, {400, 100},
                                     {-250, -260}, t.play_again, 36);
    room::button(w, "Board_Home_BT", panel, {0.5f, 0.5f}, {400, 100}, {250, -260}, t.home, 36)
        .bind(pa, "Playarea.BT_Home");
    pa.PlayAgain_Button = &again.game_object();
    sp.againPlayBt = &again;

    GameObject& waiting =
        widgets::placed(w, "WaitingForRequest", panel, {0.5f, 0.5f}, {1100, 80}, {0, -380});
    widgets::plain_text(w, "WaitingForRequest_TXT", waiting.transform(), {0.5f, 0.5f}, {1100, 80},
                        {0, 0}, 40, A::MiddleCenter, ot.waiting_answer);
    waiting.set_active(false);
    sp.WaitingForRequest = &waiting;

    // Asking shows the wait and asks once; the answer or the timers close the wait.
    Player_Spawner* s = &sp;
    ui::Button* again_bt = &again;
    again.bind([s, again_bt] {
        if (s->WaitingForRequest) s->WaitingForRequest->set_active(true);
        again_bt->interactable = false;
        s->WaitForConfirmation();
    });
}

}  // namespace manja::scenes
