/*
 * Gives each back press to a single taker: the first open dialog, else whatever the watch handles,
 * else the shown menu's own back operation. Closing a dialog also takes back a quit offer raised
 * by the same press.
 */
#include "scenes/home_screen/home_back_key.hpp"

#include <algorithm>

#include "frontend/home_screen.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"

namespace manja::scenes {

namespace {

bool shown(const GameObject* o) {
    return o && o->active_in_hierarchy();
}

}  // namespace

void HomeBackKey::late_update() {
    GameObject* exit = home ? home->Exit_Can : nullptr;
    const bool exit_was_shown = exit_was_shown_;
    // Updated before the early returns, in frames without a press too; otherwise an old quit
    // dialog could pass for a new one.
    exit_was_shown_ = shown(exit);
    const auto* input = world().services().find<Input>();
    if (!home || !input || !input->back_pressed()) return;
    const auto open = std::find_if(dialogs.begin(), dialogs.end(), shown);
    if (open != dialogs.end()) {
        // The watch saw no dialog of its own and offered to quit; this press was the dialog's.
        if (shown(exit) && !exit_was_shown) exit->set_active(false);
        exit_was_shown_ = shown(exit);
        (*open)->set_active(false);
        home->BT_ButtonSound();
        return;
    }
    if (exit_was_shown || std::any_of(watched.begin(), watched.end(), shown)) return;
    if (shown(home->ModeSelect_Can)) {
        home->BT_ModeSelect_Back();
    } else if (shown(home->LevelSelect_Can)) {
        home->BT_LVLSelect_Back();
    } else if (shown(home->KiteSelect_Can)) {
        home->BT_KiteSelect_Back();
    }
}

}  // namespace manja::scenes
