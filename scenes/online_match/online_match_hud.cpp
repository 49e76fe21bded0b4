// The online match's own canvas and overlays: the player rows and their templates, the clock,
// the emoji picker, the hint arrows, the waiting overlay, the leaving notice and the rematch
// question and refusal.
#include <string>

#include "match/countdown_timer.hpp"
#include "match/emoji_dialog_manage.hpp"
#include "match/player_spawner.hpp"
#include "match/score_manager.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/widgets.hpp"
#include "scenes/offline_room/emoji_picker.hpp"
#include "scenes/offline_room/offline_room_parts.hpp"
#include "scenes/offline_room/room_looks.hpp"
#include "scenes/online_match/match_starting.hpp"
#include "scenes/online_match/online_match_parts.hpp"
#include "scenes/online_match/online_match_texts.hpp"
#include "scenes/play_area/play_area_looks.hpp"
#include "state/pref_keys.hpp"

namespace manja::scenes {

using match::Player_Spawner;
using A = ui::TextAnchor;

namespace {

// The canvases are layered by sort order: the HUD at 2, the waiting overlay at 30, the leaving
// notice at 40 and the two rematch notices at 41.
const Vec4 kShade{0, 0, 0, 0.6f};
const Vec4 kRowsBack{0.05f, 0.08f, 0.14f, 0.55f};
constexpr Vec2 kRowSize{520, 56};
constexpr Vec2 kRowsAt{150, -322};

// A canvas over everything, a shade and a centred panel; hidden.
GameObject& notice(World& w, const char* name, int order, Vec2 size, Transform*& panel) {
    // The canvas is returned so that the caller can show or hide the whole notice at once, while
    // `panel` is set to the inner panel, where the caller adds its texts and buttons.
    GameObject& can = w.create(name);
    can.add_component<ui::Canvas>().sort_order = order;
    widgets::face(widgets::filled(w, "Shade", can.transform()), kShade);
    GameObject& p = widgets::placed(w, "Panel", can.transform(), {0.5f, 0.5f}, size, {0, 40});
    p.add_component<ui::Image>().color = room::kPanel;
    panel = &p.transform();
    can.set_active(false);
    return can;
}

// The players of the room and the match about to start, until both kites fly.
GameObject& build_waiting(World& w) {
    // Unlike the notices, this canvas is not switched off here, so it covers the scene from the
    // start. The spawner receives it as waitBg.
    GameObject& can = w.create("Match_Starting_Can");
    can.add_component<ui::Canvas>().sort_order = 30;
    widgets::face(widgets::filled(w, "Shade", can.transform()), {0.3f, 0.55f, 0.85f, 1});
    Transform& c = can.transform();
    auto& view = can.add_component<MatchStarting>();
    // The loop index is also the player's index in the room, because MatchStarting::update fills
    // cards[i] from players[i]. The cards are 900 apart and 560 wide, which leaves a gap of 340
    // for the 200 wide "VS".
    for (std::size_t i = 0; i < 2; ++i) {
        const float x = i == 0 ? -450.f : 450.f;
        GameObject& card = widgets::placed(w, i == 0 ? "Player_1" : "Player_2", c, {0.5f, 0.5f},
                                           {560, 480}, {x, 40});
        card.add_component<ui::Image>().color = {0.06f, 0.09f, 0.16f, 0.92f};
        Transform& t = card.transform();
        view.cards[i].avatar =
            &widgets::placed(w, "Avatar_IMG", t, {0.5f, 0.5f}, {220, 220}, {0, 80})
                 .add_component<ui::RawImage>();
        view.cards[i].flag =
            &widgets::picture(w, "Flag_IMG", t, {0.5f, 0.5f}, {100, 66}, {190, 170}, nullptr);
        view.cards[i].name = &widgets::plain_text(w, "PlayerName_TXT", t, {0.5f, 0.5f}, {520, 80},
                                                  {0, -110}, 52, A::MiddleCenter);
    }
    widgets::label(w, "VS_TXT", c, {0.5f, 0.5f}, {200, 120}, {0, 40}, 90, "VS");
    // Created without a caption; MatchStarting::update writes it in the player's language.
    view.state_text = &widgets::label(w, "State_TXT", c, {0.5f, 0.5f}, {1400, 100}, {0, -290}, 64);
    ui::Button& back =
        room::button(w, "BT_Back_Home", c, {0.5f, 0.5f}, {300, 100}, {-540, 430}, "HOME");
    // Bound through the registry, so the string must match the entry made in
    // register_online_match_bindings.
    back.bind(view, "MatchStarting.BT_Back_Home");
    return can;
}

// Builds the question put to this player when the opponent wants a rematch, and the refusal shown
// when a request is turned down. Both start hidden, and the spawner gets their canvases and texts
// to fill and show.
void build_rematch_question(World& w, Player_Spawner& sp, const OnlineMatchTexts& t) {
    Transform* panel = nullptr;
    GameObject& ask = notice(w, "Rematch_Question_Can", 41, {1200, 420}, panel);
    sp.messagePopUp = &ask;
    // Rich text for the name's colour; the manager keeps the name from restyling it.
    sp.requestPopUptxt = &widgets::text(w, "requestPopUptxt", *panel, {0.5f, 0.5f}, {1100, 200},
                                        {0, 70}, 48, A::MiddleCenter);
    // The click handlers outlive this function, so they hold copies of these pointers. The spawner
    // and the canvas must therefore last as long as the buttons do.
    Player_Spawner* s = &sp;
    GameObject* q = &ask;
    room::button(w, "Rematch_Yes_BT", *panel, {0.5f, 0.5f}, {300, 100}, {-200, -120}, t.yes)
        .bind([s, q] {
            // The question closes before the answer is passed on, so whatever the answer sets off
            // finds it already hidden.
            q->set_active(false);
            s->getConfirmationFromPlayer(true);
        });
    room::button(w, "Rematch_No_BT", *panel, {0.5f, 0.5f}, {300, 100}, {200, -120}, t.no)
        .bind([s, q] {
            q->set_active(false);
            s->getConfirmationFromPlayer(false);
        });

    // This call points `panel` at the refusal's panel, so anything meant for the question has to
    // be added above it.
    GameObject& denied = notice(w, "Rematch_Denied_Can", 41, {1200, 380}, panel);
    sp.requestDenied = &denied;
    sp.requestDeniedTxt = &widgets::text(w, "requestDeniedTxt", *panel, {0.5f, 0.5f}, {1100, 160},
                                         {0, 70}, 48, A::MiddleCenter);
    GameObject* d = &denied;
    room::button(w, "Rematch_Denied_OK_BT", *panel, {0.5f, 0.5f}, {300, 100}, {0, -110}, t.ok)
        .bind([d] { d->set_active(false); });
}

// A row: the flag, then name and score; the bubble sits before it.
GameObject& build_row(World& w, bool with_score) {
    // Serves two templates with one component type. A score row fills the flag, the text and the
    // flag images; an emoji row fills only the bubble and its pictures. Code that handles a
    // ScoreManager has to know which kind of row it holds.
    GameObject& row = w.create(with_score ? "Score_Row" : "Emoji_Row");
    auto& rect = row.add_component<ui::RectTransform>();
    rect.place({0, 1}, kRowSize, {0, 0});
    // With anchor and pivot both at the top left, a row's position is the offset of its own top
    // left corner from that of its panel.
    rect.pivot = {0, 1};
    auto& m = row.add_component<match::ScoreManager>();
    if (with_score) {
        m.flag =
            &widgets::picture(w, "Flag_IMG", row.transform(), {0, 0.5f}, {60, 40}, {14, 0}, nullptr)
                 .game_object();
        // Pivoting on the left edge makes x the flag's left side, so at 14 and 60 wide it spans 14
        // to 74.
        m.flag->get_component<ui::RectTransform>()->pivot = {0, 0.5f};
        m.Scoretext = &widgets::plain_text(w, "Score_TXT", row.transform(), {0, 0.5f}, {430, 56},
                                           {300, 0}, 40, A::MiddleLeft);
        // The art counts modes from 1 and this list from 0, so the flag of mode 2 is at index 1.
        m.flagImages = {play_area_art().flag(1), play_area_art().flag(2)};
        return row;
    }
    ui::Image& bubble =
        widgets::picture(w, "Emoji_Obj", row.transform(), {0, 0.5f}, {90, 90}, {-60, 0}, nullptr);
    bubble.game_object().set_active(false);
    m.Emoji_Obj = &bubble.game_object();
    // Filled in the same order as the picker's list in build_online_match_hud, so that an index
    // means the same picture in both.
    for (int i = 0; i < art::kEmojiCount; ++i) m.All_Emoji.push_back(play_area_art().emoji(i));
    return row;
}

}  // namespace

// The two names must equal the scorePref and EmojiPref strings set on the spawner in
// build_online_match_hud, and they have to be registered before a row is created from them.
void register_online_match_rows(World& world) {
    world.register_template("Online_Score_Row",
                            [](World& w) -> GameObject& { return build_row(w, true); });
    world.register_template("Online_Emoji_Row",
                            [](World& w) -> GameObject& { return build_row(w, false); });
}

void build_online_match_hud(World& w, Player_Spawner& sp) {
    const auto* store = w.services().find<prefs::PrefStore>();
    const OnlineMatchTexts& t = online_match_texts(pref::SELECTED_LANGUAGE.get(store));

    GameObject& can = w.create("Online_Match_Can");
    can.add_component<ui::Canvas>().sort_order = 2;
    GameObject& hud = widgets::filled(w, "Online_HUD", can.transform());
    Transform& h = hud.transform();

    GameObject& rows = widgets::placed(w, "Score_Panel", h, {0, 1}, {540, 130}, kRowsAt);
    rows.add_component<ui::Image>().color = kRowsBack;
    sp.scoreContent = &rows;
    sp.scorePref = "Online_Score_Row";
    // Same place and size as the score panel, so a row's bubble lines up with the score row at the
    // same offset. Being a separate panel without an image, it adds no second background.
    sp.EmojiContent = &widgets::placed(w, "Emoji_Panel", h, {0, 1}, {540, 130}, kRowsAt);
    sp.EmojiPref = "Online_Emoji_Row";
    // Rows are 56 high and step down by 62, which leaves 6 between them. The second one ends 118
    // below the top, inside the panel's 130.
    sp.row_step = {0, -62};

    // Where the play area shows its levels clock.
    ui::Text& clock = widgets::label(w, "Match_Timer_TXT", h, {0.5f, 1}, {240, 80}, {0, -160}, 60);
    widgets::lift(clock);
    clock.game_object().set_active(false);
    // The spawner's timer has to be set before this function runs; without one the clock text is
    // left hidden and unconnected.
    if (sp.timer) sp.timer->Text = &clock;

    std::vector<std::shared_ptr<const art::Image>> emoji;
    for (int i = 0; i < art::kEmojiCount; ++i) emoji.push_back(play_area_art().emoji(i));
    match::Emoji_Dialog_Manage& picker = build_emoji_picker(w, h, emoji, {40, -470});
    Player_Spawner* s = &sp;
    // The picker knows nothing of the spawner; this callback passes the picked value on to it. The
    // spawner must outlive the picker.
    picker.send_online = [s](int val) { s->WaitFor_SendEmoji(val); };

    // Beside the clock, pointing to the side the opponent's kite comes in from.
    sp.AI_Hint_Arrow = build_hint_arrows(w, h, 520);

    sp.waitBg = &build_waiting(w);

    Transform* panel = nullptr;
    // The call sets `panel`, which the text below then uses as its parent, so the two statements
    // cannot change places.
    sp.LeavingBg = &notice(w, "LeavingBg", 40, {1200, 380}, panel);
    sp.leavingTxt = &widgets::plain_text(w, "leavingTxt", *panel, {0.5f, 0.5f}, {1100, 300}, {0, 0},
                                         56, A::MiddleCenter);
    build_rematch_question(w, sp, t);
}

}  // namespace manja::scenes
