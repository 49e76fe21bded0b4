// The offline room's end score board, in place of the play scene's end board: the player on the
// left, the opponent on the right, each with avatar, flag, medal, name, result, kites cut and
// coins; the winner's side lit; the rematch and the way home under them.
#include <string>

#include "match/offline_room_manager.hpp"
#include "match/playarea.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/shine_effect.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/widgets.hpp"
#include "scenes/offline_room/offline_room_parts.hpp"
#include "scenes/offline_room/offline_room_texts.hpp"
#include "scenes/offline_room/room_looks.hpp"
#include "scenes/play_area/play_area_looks.hpp"
#include "state/pref_keys.hpp"

namespace manja::scenes {

using match::Offline_Room_Manager;
using match::Playarea;
using A = ui::TextAnchor;

namespace {

// Replaces the size of the play scene's end panel, which has to hold two sides instead of one.
constexpr Vec2 kPanelSize{1360, 900};
const Vec4 kHighlight{1, 0.8f, 0.25f, 0.3f};

// Adds the shine switched off, so a flag or medal stays plain until something turns its effect on.
ui::ShineEffect& shine_on(GameObject& o) {
    auto& s = o.add_component<ui::ShineEffect>();
    s.set_on(false);
    return s;
}

}  // namespace

// Builds one player's half of the board around the centre line side.x and stores what changes
// later in `out`. The return value is the coloured backing that lights up the winner's side; the
// caller keeps it apart from `out`.
GameObject& build_board_side(World& w, Transform& panel, const BoardSide& side,
                             match::GameOverPanel& out) {
    const std::string p = side.prefix;
    const float x = side.x;
    // The last character of the prefix numbers the object: "Side1" gives "ScorePart1". The prefix
    // therefore must not be empty and has to end in the side's number.
    GameObject& lit = widgets::placed(w, "ScorePart" + p.substr(p.size() - 1), panel, {0.5f, 0.5f},
                                      {640, 560}, {x, 80});
    lit.add_component<ui::Image>().color = kHighlight;
    lit.set_active(false);

    // The avatar and the medal have no picture yet and are set later through `out`. The flag is
    // settled now, as it depends only on the mode passed in for this side.
    out.Selected_Avtar_IMG =
        &widgets::picture(w, p + "_Avatar", panel, {0.5f, 0.5f}, {160, 160}, {x, 240}, nullptr);
    out.flag = &widgets::picture(w, p + "_Flag", panel, {0.5f, 0.5f}, {110, 74}, {x - 160, 240},
                                 play_area_art().flag(side.flag_mode));
    out.flag_shine = &shine_on(out.flag->game_object());
    out.medal = &widgets::picture(w, p + "_Medal", panel, {0.5f, 0.5f}, {110, 110}, {x + 160, 240},
                                  nullptr);
    out.medal_shine = &shine_on(out.medal->game_object());

    out.playerName = &widgets::plain_text(w, p + "_Name_TXT", panel, {0.5f, 0.5f}, {580, 70},
                                          {x, 110}, 48, A::MiddleCenter);
    out.status = &widgets::plain_text(w, p + "_Status_TXT", panel, {0.5f, 0.5f}, {240, 60}, {x, 40},
                                      44, A::MiddleCenter);
    out.status->color = room::kGold;
    // Stored as an object and not as an image, because it is only shown or hidden; its picture
    // never changes here.
    GameObject& crown =
        widgets::picture(w, p + "_Winner_Img", panel, {0.5f, 0.5f}, {64, 64}, {x + 170, 40},
                         play_area_art().result_icon(art::ResultMark::Win))
            .game_object();
    crown.set_active(false);
    out.Winner_Img = &crown;

    // The caption is right-aligned and ends at x + 70, the number is left-aligned and starts at x
    // + 90. The two meet across a gap of 20 however long either text is, and the coin line below
    // repeats the layout.
    widgets::plain_text(w, p + "_KiteCut_Caption", panel, {0.5f, 0.5f}, {320, 60}, {x - 90, -50},
                        34, A::MiddleRight, side.kites_cut);
    out.cutKite = &widgets::plain_text(w, p + "_KiteCut_TXT", panel, {0.5f, 0.5f}, {160, 60},
                                       {x + 170, -50}, 52, A::MiddleLeft);
    widgets::plain_text(w, p + "_Coin_Caption", panel, {0.5f, 0.5f}, {320, 60}, {x - 90, -130}, 34,
                        A::MiddleRight, side.coins);
    out.coinEarned = &widgets::plain_text(w, p + "_Coin_TXT", panel, {0.5f, 0.5f}, {160, 60},
                                          {x + 170, -130}, 52, A::MiddleLeft);
    return lit;
}

// Sits on the middle line at the height of the avatars, between the two sides, and belongs to
// neither. It starts hidden and is returned for the room to show on a draw.
GameObject& build_tie_banner(World& w, Transform& panel, std::string_view caption) {
    GameObject& tie = widgets::placed(w, "Tie_Img", panel, {0.5f, 0.5f}, {200, 90}, {0, 240});
    tie.add_component<ui::Image>().color = room::kButton;
    widgets::plain_text(w, "Tie_TXT", tie.transform(), {0.5f, 0.5f}, {200, 90}, {0, 0}, 40,
                        A::MiddleCenter, caption);
    tie.set_active(false);
    return tie;
}

// Returns the reused panel, or null if the play scene has no such canvas or the canvas has no
// child called "Panel". In that case nothing has been changed yet.
Transform* take_over_end_panel(World& w, Playarea& pa, std::string_view title) {
    // The play scene's end board counts one side; here its panel shows two. What it showed is
    // put away, still wired, never shown.
    GameObject* can = pa.LVL_Failed_Can_QuickMode;
    Transform* frame = can ? can->transform().find("Panel") : nullptr;
    if (!frame) return nullptr;
    // Has to run before anything new is added to the panel, since it hides every child present at
    // that moment; the title below would otherwise vanish as well.
    for (Transform* child : frame->children()) child->game_object().set_active(false);
    // Cleared so that the controller no longer reaches the video button, now hidden, through this
    // field.
    pa.LVL_Fail_WatchVideo_BT = nullptr;
    if (auto* rect = frame->game_object().get_component<ui::RectTransform>()) {
        rect->size_delta = kPanelSize;
    }
    widgets::plain_text(w, "Board_Title_TXT", *frame, {0.5f, 0.5f}, {900, 90}, {0, 390}, 64,
                        A::MiddleCenter, title)
        .color = room::kGold;
    return frame;
}

// Places side one on the left and side two at the mirrored position on the right, and gives `pa`
// their backings. The opponent gets the other flag: mode 1 yields flags 1 and 2, mode 2 yields 2
// and 1.
GameObject& build_board_sides(World& w, Transform& panel, const OfflineRoomTexts& t, int mode,
                              match::GameOverPanel& one, match::GameOverPanel& two,
                              match::Playarea& pa) {
    pa.ScorePart1 =
        &build_board_side(w, panel, {"Side1", -kBoardSideX, mode, t.kites_cut, t.coins}, one);
    pa.ScorePart2 = &build_board_side(
        w, panel, {"Side2", kBoardSideX, mode == 1 ? 2 : 1, t.kites_cut, t.coins}, two);
    return build_tie_banner(w, panel, t.tie);
}

// Takes over the end panel, adds both sides, then the buttons and the waiting line, and gives
// `room` and `pa` the pointers they need to run the board. The language and the mode are read
// once, so later changes to them don't alter a board already built.
void build_offline_room_board(World& w, Offline_Room_Manager& room, Playarea& pa) {
    const auto* store = w.services().find<prefs::PrefStore>();
    const OfflineRoomTexts& t = offline_room_texts(pref::SELECTED_LANGUAGE.get(store));
    // Only a stored 2 selects mode 2. A missing store or any other value counts as mode 1, so the
    // flag choice below always works with 1 or 2.
    const int mode = store && pref::IND_PAK_MODE_SELECT.get(*store) == 2 ? 2 : 1;

    Transform* frame = take_over_end_panel(w, pa, t.match_over);
    // Without a panel to take over, no board is built, and the pointers on `room` and `pa` that
    // would have been set below keep the values they had.
    if (!frame) return;
    Transform& panel = *frame;

    // The computer opponent plays for the other regional mode, whose kites it flies.
    room.Tie_Img =
        &build_board_sides(w, panel, t, mode, room.GameOverPanel1, room.GameOverPanel2, pa);

    // The three buttons are 400 wide and centred at -450, 0 and 450, which leaves gaps of 50. The
    // outer edges at 650 stay inside the panel's half width of 680.
    ui::Button& again = room::button(w, "PlayAgain_Button", panel, {0.5f, 0.5f}, {400, 100},
                                     {-450, -260}, t.play_again, 36);
    ui::Button& others = room::button(w, "PlayWithOther_Button", panel, {0.5f, 0.5f}, {400, 100},
                                      {0, -260}, t.play_with_others, 36);
    room::button(w, "Board_Home_BT", panel, {0.5f, 0.5f}, {400, 100}, {450, -260}, t.home, 36)
        .bind(pa, "Playarea.BT_Home");
    // The controller gets the button objects too, so it can show or hide them without knowing how
    // the board is laid out.
    pa.PlayAgain_Button = &again.game_object();
    pa.PlayWithOther_Button = &others.game_object();

    // The text sits in a holder of its own, and the holder is what gets switched, while the text
    // pointer serves only to change the wording.
    GameObject& waiting =
        widgets::placed(w, "WaitingForRequest", panel, {0.5f, 0.5f}, {1100, 80}, {0, -380});
    room.WaitingForRequest_TXT =
        &widgets::plain_text(w, "WaitingForRequest_TXT", waiting.transform(), {0.5f, 0.5f},
                             {1100, 80}, {0, 0}, 40, A::MiddleCenter);
    // Joined here from two phrases around the opponent's saved name. The name is read now, so it
    // must be in the preferences before the board is built.
    room.waiting_caption =
        std::string(t.waiting_for) + pref::OFFLINE_AI_NAME.get(store) + std::string(t.to_accept);
    waiting.set_active(false);
    room.WaitingForRequest = &waiting;

    // Asking for a rematch: the opponent's answer is awaited, once.
    Offline_Room_Manager* r = &room;
    GameObject* again_obj = &again.game_object();
    // The waiting line appears and the button goes away before the wait begins, so a second press
    // can't ask again while an answer is due.
    again.bind([r, again_obj] {
        if (r->WaitingForRequest) r->WaitingForRequest->set_active(true);
        again_obj->set_active(false);
        r->WaitForConfirmation();
    });
    // Off to the home screen, which opens the search for a real opponent.
    Playarea* controller = &pa;
    // BT_Home comes last, after the room and the controller have both been told of the choice.
    others.bind([r, controller] {
        r->PlayWithOthers();
        controller->BT_Home_PlayerSearching();
        controller->BT_Home();
    });
}

}  // namespace manja::scenes
