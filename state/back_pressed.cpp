/*
 * Watches for the back key in each update and answers a press with at most one change. The exit
 * canvas comes before the dialogs: it is opened from a bare home screen, or closed if already
 * open, and only then is a dialog looked for.
 */
#include "state/back_pressed.hpp"

#include <algorithm>

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "state/sound_manager.hpp"

namespace manja::state {
namespace {

// Null counts as hidden, so unfilled slots of the dialog array are passed over.
bool shown(const GameObject* o) {
    return o && o->active_in_hierarchy();
}

}  // namespace

void BACK_PRESSED::update() {
    const auto* input = world().services().find<Input>();
    if (!input || !input->back_pressed()) return;
    const bool any_dialog = std::any_of(All_Dialog_Obj.begin(), All_Dialog_Obj.end(),
                                        [](GameObject* d) { return shown(d); });
    if (!shown(Exit_Can) && shown(HomeScreen_Can) && !any_dialog) {
        if (Exit_Can) Exit_Can->set_active(true);
        BT_Sound();
        // Without this return the next test would find the exit canvas just opened and close it on
        // the same press.
        return;
    }
    if (shown(Exit_Can)) {
        Exit_Can->set_active(false);
        BT_Sound();
        return;
    }
    // One press closes at most one dialog, the first in the list.
    for (GameObject* d : All_Dialog_Obj) {
        if (shown(d)) {
            d->set_active(false);
            BT_Sound();
            return;
        }
    }
}

void BACK_PRESSED::BT_Sound() {
    GameObject* sound = world().find("SOUND");
    if (!sound) return;
    if (auto* manager = sound->get_component<state::Sound_Manager>()) manager->BT_CLICK_Sound();
}

}  // namespace manja::state
