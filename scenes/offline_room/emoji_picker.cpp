/*
 * Builds the chat button and, beside it, a panel with a grid of emoji buttons, all wired to one
 * Emoji_Dialog_Manage component on an object of its own. The chat button opens the panel through
 * that component, and an emoji button sends it the number of its picture.
 */
#include "scenes/offline_room/emoji_picker.hpp"

#include <algorithm>
#include <string>

#include "match/emoji_dialog_manage.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/widgets.hpp"
#include "scenes/offline_room/room_looks.hpp"
#include "scenes/play_area/play_area_looks.hpp"

namespace manja::scenes {

using match::Emoji_Dialog_Manage;

namespace {

// The emoji in two rows.
constexpr int kColumns = 6;
constexpr int kRows = 2;
constexpr float kCell = 88;
constexpr float kEmojiSize = 78;
constexpr float kButtonSize = 110;
constexpr float kGap = 20;

}  // namespace

Emoji_Dialog_Manage& build_emoji_picker(World& w, Transform& canvas,
                                        const std::vector<std::shared_ptr<const art::Image>>& emoji,
                                        Vec2 at) {
    GameObject& holder = w.create("Emoji_Dialog_Manage");
    auto& picker = holder.add_component<Emoji_Dialog_Manage>();

    ui::Button& chat =
        room::button(w, "Chat_BT", canvas, {0, 1}, {kButtonSize, kButtonSize}, at, "");
    chat.game_object().get_component<ui::Image>()->color = {0.05f, 0.08f, 0.14f, 0.55f};
    widgets::picture(w, "Chat_Icon", chat.transform(), {0.5f, 0.5f}, {80, 80}, {0, 0},
                     play_area_art().emoji(art::Emoji::Happy));
    Emoji_Dialog_Manage* p = &picker;
    chat.bind([p] {
        p->BT_Chat();
        // The closing wait starts only if BT_Chat has left the dialog showing, not when the press
        // has closed it.
        if (p->showing()) p->WaitFor_Close_Dialog();
    });

    // 6 x 88 + 16 = 544 wide and 2 x 88 + 16 = 192 high, a margin of 8 on each side.
    const Vec2 size{kColumns * kCell + 16, kRows * kCell + 16};
    GameObject& dialog = widgets::placed(w, "Emoji_Dialog_Obj", canvas, {0, 1}, size,
                                         {at.x + kButtonSize + kGap, at.y});
    dialog.add_component<ui::Image>().color = room::kPanel;
    // At most 12 pictures fit. Further ones are not offered, and a shorter list leaves cells
    // blank.
    const int shown = std::min(kColumns * kRows, static_cast<int>(emoji.size()));
    // Number 7 falls in column 1, row 1, at x = 8 + 88 + 5 = 101 and y = -101. The 5 centres a
    // 78-wide picture in its 88-wide cell.
    for (int i = 0; i < shown; ++i) {
        const float x = 8 + kCell * static_cast<float>(i % kColumns) + 5;
        const float y = -8 - kCell * static_cast<float>(i / kColumns) - 5;
        GameObject& cell = widgets::placed(w, "Emoji_BT_" + std::to_string(i), dialog.transform(),
                                           {0, 1}, {kEmojiSize, kEmojiSize}, {x, y});
        cell.add_component<ui::Image>().sprite = emoji[static_cast<std::size_t>(i)];
        cell.add_component<ui::Button>().bind(picker, "Emoji_Dialog_Manage.Selected_Emoji_Send",
                                              {Value(i)});
    }
    dialog.set_active(false);
    picker.Emoji_Dialog_Obj = &dialog;
    return picker;
}

}  // namespace manja::scenes
