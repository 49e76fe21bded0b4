/*
 * Keeps at most one tail of a kite active and moves the tail object to the point that suits the
 * kite number. Creation hides every tail, draws a number, passes it through tailManager and then
 * stores it in the preferences. Later calls to tailManager repeat the hiding, showing and placing.
 */
#include "kite/random_tail_display.hpp"

#include "kite/kite_prefs.hpp"
#include "kite/tail_placement.hpp"
#include "platform/core/world.hpp"
#include "state/pref_keys.hpp"

namespace manja::kite {

void RandomTail_Display::hide_all() {
    for (GameObject* t : All_Tail_Obj) {
        if (t) t->set_active(false);
    }
}

void RandomTail_Display::show(int index) {
    // An index outside the list, as with an empty list, leaves every tail hidden.
    if (index < 0 || index >= static_cast<int>(All_Tail_Obj.size())) return;
    if (GameObject* t = All_Tail_Obj[static_cast<std::size_t>(index)]) t->set_active(true);
}

void RandomTail_Display::awake() {
    auto* prefs = find_prefs(world());
    hide_all();
    randomTail = world().random().range(0, static_cast<int>(All_Tail_Obj.size()));
    const int mode = pref::IND_PAK_MODE_SELECT.get(prefs);
    tailManager(randomTail, mode, pref::Selected_Kite_MODE(mode).get(prefs));
    pref::RandomTail.set(prefs, randomTail);
}

void RandomTail_Display::tailManager(int tailNumber, int Mode_Id, int kite) {
    const auto* prefs = find_prefs(world());
    const bool online = pref::ONLINE_MODE.get(prefs) == 1;
    const int mode = pref::IND_PAK_MODE_SELECT.get(prefs);
    hide_all();
    show(online ? tailNumber : world().random().range(0, static_cast<int>(All_Tail_Obj.size())));

    // A computer kite is placed by AI_Kite_ID alone, so that field must be set before the call;
    // Mode_Id and kite are not read here.
    if (AI_Trail) {
        if (mode == 1 || mode == 2)
            transform().set_local_position(tail_position_for_kite(AI_Kite_ID));
        return;
    }
    // Offline the stored selection replaces the caller's kite and mode; online the arguments
    // stand.
    if (!online) {
        kite = pref::Selected_Kite_MODE(mode).get(prefs);
        Mode_Id = mode;
    }
    Player_Selected_Kite = pref::MODE_SELECT.get(prefs) == 2 ? pref::LVL_NO.get(prefs) : kite;
    if (Mode_Id == 1 || Mode_Id == 2) {
        transform().set_local_position(tail_position_for_kite(Player_Selected_Kite));
    }
}

}  // namespace manja::kite
