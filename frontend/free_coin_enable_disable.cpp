/*
 * Keeps the free-reward buttons in step with the stored timers on every frame, and the wheel's
 * entry in step with what the player owns. Ownership is counted only at start and on request, and
 * update works from those cached counts, so code that changes ownership must ask for a recount.
 */
#include "frontend/free_coin_enable_disable.hpp"

#include "frontend/free_coin_timers.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/tween_animation.hpp"
#include "state/pref_keys.hpp"

namespace manja::frontend {
namespace {

void show(GameObject* o, bool on) {
    // Acts only on a change, since update passes through here every frame.
    if (o && o->active_self() != on) o->set_active(on);
}

// A coin button: usable once its timer is out, its time label shown while it runs.
void coin_button(ui::Button* button, GameObject* time_label, float timer, bool attention) {
    const bool ready = timer <= 0;
    if (button) {
        button->interactable = ready;
        if (attention) {
            if (auto* tween = button->get_component<ui::TweenAnimation>()) {
                if (ready) {
                    tween->play();
                } else {
                    tween->stop();
                }
            }
        }
    }
    show(time_label, !ready);
}

}  // namespace

void recount_owned_items(World& world) {
    FreeCoin_Enable_Disable* c = nullptr;
    if (GameObject* camera = world.find("Main Camera")) {
        c = camera->get_component<FreeCoin_Enable_Disable>();
    }
    if (!c) c = world.find_object_of_type<FreeCoin_Enable_Disable>();
    if (c) c->Check_All_Kite_Reel_Purchased_OR_NOT();
}

void FreeCoin_Enable_Disable::start() {
    Check_All_Kite_Reel_Purchased_OR_NOT();
}

void FreeCoin_Enable_Disable::Check_All_Kite_Reel_Purchased_OR_NOT() {
    const auto* store = world().services().find<prefs::PrefStore>();
    if (!store) return;
    // Ownership is stored per mode, so the counts hold for this mode only and go stale when it
    // changes.
    const int mode = pref::IND_PAK_MODE_SELECT.get(*store);
    TEMP_Kite = 0;
    TEMP_Reel = 0;
    // Items are numbered from 1, and only a stored 1 counts as owned.
    for (int n = 1; n <= state::kShopItems; ++n) {
        if (pref::KITE_BUY(n, mode).get(*store) == 1) ++TEMP_Kite;
        if (pref::REEL_BUY(n, mode).get(*store) == 1) ++TEMP_Reel;
    }
    if (Spin_BT) {
        // One missing item of either kind is enough: with all kites owned and one reel missing,
        // the button stays usable.
        Spin_BT->interactable = TEMP_Kite < state::kShopItems || TEMP_Reel < state::kShopItems;
    }
}

void FreeCoin_Enable_Disable::update() {
    const auto* store = world().services().find<prefs::PrefStore>();
    if (!store) return;
    coin_button(BT_FreeCoin_1, freecoinTime_obj_1, kFreeCoinTimerKeys[0].get(*store), true);
    coin_button(BT_FreeCoin_2, freecoinTime_obj_2, kFreeCoinTimerKeys[1].get(*store), true);
    coin_button(BT_FreeCoin_3, freecoinTime_obj_3, kFreeCoinTimerKeys[2].get(*store), false);
    if (Spin_Notify_Obj) {
        // Uses the counts of the last recount, but reads the spins afresh.
        show(Spin_Notify_Obj, pref::TOTAL_SPIN.get(*store) > 0 &&
                                  TEMP_Kite <= state::kShopItems - 1 &&
                                  TEMP_Reel <= state::kShopItems - 1);
    }
}

}  // namespace manja::frontend
