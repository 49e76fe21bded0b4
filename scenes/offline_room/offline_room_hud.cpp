// The offline room's in-play additions: the manager with its spawn points, the live score lines
// with the emoji bubble, the chat button and its picker, and the hint arrows.
#include <string>

#include "kite/kite_spawner.hpp"
#include "match/offline_room_manager.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/widgets.hpp"
#include "scenes/offline_room/emoji_picker.hpp"
#include "scenes/offline_room/offline_room_parts.hpp"
#include "scenes/offline_room/room_looks.hpp"
#include "scenes/play_area/play_area_icons.hpp"
#include "scenes/play_area/play_area_layout.hpp"
#include "scenes/play_area/play_area_looks.hpp"
#include "scenes/play_area/scene_lookup.hpp"

namespace manja::scenes {

using match::Offline_Room_Manager;
using A = ui::TextAnchor;

namespace {

const Vec4 kHintColour{1, 0.6f, 0.15f, 1};

// A restart would replay as quick mode; the board's play again is the room's own rematch. The
// pause menu closes up over its place.
void close_restart_gap(World& w) {
    GameObject* restart = named(w, "Pause_Restart_BT");
    if (!restart) return;
    restart->set_active(false);
    Transform* panel = restart->transform().parent();
    auto* panel_rect = panel ? panel->game_object().get_component<ui::RectTransform>() : nullptr;
    const auto* gap = restart->get_component<ui::RectTransform>();
    if (!panel_rect || !gap) return;
    constexpr float kStep = 130;
    const float below = gap->anchored_position.y;
    for (Transform* child : panel->children()) {
        auto* rect = child->game_object().get_component<ui::RectTransform>();
        if (!rect || rect->anchor_min.y != 0.5f) continue;
        // Everything under the gap moves up a row; the panel loses that row, half at each end.
        rect->anchored_position.y +=
            rect->anchored_position.y < below ? kStep * 0.5f : -kStep * 0.5f;
    }
    panel_rect->size_delta.y -= kStep;
}

}  // namespace

std::array<GameObject*, 2> build_hint_arrows(World& w, Transform& parent, float spread) {
    const struct {
        const char* name;
        ControlIcon icon;
        float x;
    } arrows[] = {{"AI_Hint_Arrow_Left", ControlIcon::ArrowLeft, -spread / 2},
                  {"AI_Hint_Arrow_Right", ControlIcon::ArrowRight, spread / 2}};
    std::array<GameObject*, 2> out{};
    for (std::size_t i = 0; i < 2; ++i) {
        ui::Image& arrow = widgets::picture(w, arrows[i].name, parent, {0.5f, 1}, {100, 80},
                                            {arrows[i].x, -160}, control_icon(arrows[i].icon));
        arrow.color = kHintColour;
        arrow.game_object().set_active(false);
        out[i] = &arrow.game_object();
    }
    return out;
}

Offline_Room_Manager& build_offline_room_manager(World& w) {
    GameObject& o = w.create("Offline_Room_Manager");
    auto& room = o.add_component<Offline_Room_Manager>();
    // The roofs of the play scene are the opponent's spawn points; its kite comes back at one
    // of the first two after a cut.
    for (const layout::Roof& roof : layout::kRoofs) {
        GameObject* point = named(w, roof.spawner);
        if (!point) continue;
        if (auto* spawner = point->get_component<kite::Kite_Spawner>()) {
            spawner->kite_name = "Offline_AI_Kite";
            spawner->Offline_Room_AI = true;
        }
        point->set_active(false);
        room.AI_POS.push_back(point);
    }
    for (int i = 0; i < art::kEmojiCount; ++i) room.All_Emoji.push_back(play_area_art().emoji(i));
    for (int i = 0; i < art::kAvatarsPerSet; ++i) {
        room.All_Avtar_Image.push_back(play_area_art().avatar(1, i));
        room.All_Avtar_Image_China.push_back(play_area_art().avatar(2, i));
    }
    room.Medal_Image = {play_area_art().medal(art::Medal::Gold),
                        play_area_art().medal(art::Medal::Silver)};
    return room;
}

void build_offline_room_hud(World& w, Offline_Room_Manager& room) {
    GameObject* play_can = named(w, "Playarea_Can");
    if (!play_can) return;
    Transform& play = play_can->transform();

    // The two rows under the wind, as the online match shows its players.
    GameObject& rows = widgets::placed(w, "Score_Panel", play, {0, 1}, {540, 130}, {150, -322});
    rows.add_component<ui::Image>().color = {0.05f, 0.08f, 0.14f, 0.55f};
    room.score = &widgets::plain_text(w, "Score_TXT", rows.transform(), {0, 1}, {520, 56}, {14, -6},
                                      40, A::MiddleLeft);
    room.score1 = &widgets::plain_text(w, "Score1_TXT", rows.transform(), {0, 1}, {520, 56},
                                       {14, -68}, 40, A::MiddleLeft);

    // The bubble beside the player's row.
    ui::Image& bubble =
        widgets::picture(w, "Emoji_Obj", play, {0, 1}, {100, 100}, {40, -330}, nullptr);
    room.Emoji_Obj = &bubble.game_object();
    room.Emoji_Obj->set_active(false);

    // Under the score lines.
    build_emoji_picker(w, play, room.All_Emoji, {40, -470});

    close_restart_gap(w);

    // Beside the clock, pointing to the side the opponent's new kite comes in from.
    room.AI_Hint_Arrow = build_hint_arrows(w, play, 400);
}

}  // namespace manja::scenes
