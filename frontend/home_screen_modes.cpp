// The play-kind entries and the level select.

#include <cmath>

#include "frontend/home_screen.hpp"
#include "frontend/level_strip.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "rooms/photon_manager.hpp"
#include "state/pref_keys.hpp"
#include "state/sound_manager.hpp"

namespace manja::frontend {

// Online entries ---------------------------------------------------------------------------

bool HomeScreen::online_entry_allowed() {
    const auto* d = world().services().find<device::Device>();
    // A missing device service counts as no connection. Callers return on false before writing any
    // key, so a refused tap leaves the stored play kind as it was.
    if (d && device::reachable(d->internet_reachability())) return true;
    show(No_Internet_Can, true);
    show_native_dialog();
    return false;
}

namespace {

// The play-kind keys of an online match; the sound manager plays the online set.
void write_online_kind(World& w, prefs::PrefStore& s) {
    pref::ONLINE_MODE.set(s, 1);
    // BT_Classic_Mode stores 1 here as well, so it is ONLINE_MODE that tells an online match from
    // a classic one.
    pref::MODE_SELECT.set(s, 1);
    pref::OFFLINE_ROOM_JOIN.set(s, 0);
    if (auto* sound = state::sound_object(w))
        sound->currentStatus = state::Sound_Manager::Status::online;
}

}  // namespace

void HomeScreen::BT_M_Mode_Online() {
    BT_ButtonSound();
    if (!online_entry_allowed()) return;
    // Written before the room manager is called, so the online kind is already in the store when
    // it takes over.
    write_online_kind(world(), store());
    if (auto* rooms = rooms::PhotonManager::of(world())) rooms->SkipUserName();
}

void HomeScreen::BT_M_Mode_PrivateRoom() {
    BT_ButtonSound();
    if (!online_entry_allowed()) return;
    write_online_kind(world(), store());
    if (auto* rooms = rooms::PhotonManager::of(world())) rooms->Create_Or_Join_PrivateRoom();
}

void HomeScreen::BT_M_Mode_FB_Login() {
    BT_ButtonSound();
    if (!online_entry_allowed()) return;
    write_online_kind(world(), store());
    if (auto* rooms = rooms::PhotonManager::of(world())) rooms->Room_Create_Code_FB_Login();
}

// Offline entries --------------------------------------------------------------------------

void HomeScreen::BT_M_Mode_Offline() {
    BT_ButtonSound();
    prefs::PrefStore& s = store();
    // MODE_SELECT is not written here, so the last stored kind stays in force, unlike in the
    // classic and tournament entries, which set 1 and 2.
    pref::ONLINE_MODE.set(s, 0);
    pref::OFFLINE_ROOM_JOIN.set(s, 0);
    set_offline_status();
    load_loading_scene();
}

void HomeScreen::BT_Classic_Mode() {
    BT_ButtonSound();
    prefs::PrefStore& s = store();
    pref::ONLINE_MODE.set(s, 0);
    pref::MODE_SELECT.set(s, 1);
    pref::OFFLINE_ROOM_JOIN.set(s, 0);
    set_offline_status();
    load_loading_scene();
    hide_native();
}

void HomeScreen::BT_Tournament_Mode() {
    BT_ButtonSound();
    prefs::PrefStore& s = store();
    pref::ONLINE_MODE.set(s, 0);
    pref::MODE_SELECT.set(s, 2);
    pref::OFFLINE_ROOM_JOIN.set(s, 0);
    set_offline_status();
    show(HomeScreen_Can, false);
    show(ModeSelect_Can, false);
    show(LevelSelect_Can, true);
    // Only sets the strip's target from the stored level; update does the sliding over the
    // following frames.
    Unlock_Animation();
}

// Level select -----------------------------------------------------------------------------

void HomeScreen::Refresh_Level_Buttons() {
    const int completed = pref::LVL_COMPLETED.get(store());
    for (int i = 0; i < kLevelCount; ++i) {
        // The stored number is the count of open levels. With 3, indexes 0 to 2 are open, which
        // are levels 1 to 3, and the rest are locked; 0 locks them all.
        const bool open = i < completed;
        const auto k = static_cast<std::size_t>(i);
        if (LVL_BTN[k]) LVL_BTN[k]->interactable = open;
        show(Lock_Obj[k], !open);
    }
}

void HomeScreen::BT_LEVEL_Select(int val) {
    BT_ButtonSound();
    // Must come first: Unlock_Animation reads this key for its target, and the scene loaded
    // afterwards gets no level from the call.
    pref::LVL_NO.set(store(), val);
    Unlock_Animation();
    BT_LVLSelect_NEXT();
}

void HomeScreen::BT_Lock_Level_Info_NOTIFICATION() {
    show_info(pref::SELECTED_LANGUAGE.get(store()) == 1
                  ? "CONCLUA O NÍVEL ANTERIOR PARA DESBLOQUEAR"
                  : "COMPLETE PREVIOUS LEVEL TO UNLOCK");
}

void HomeScreen::Unlock_Animation() {
    const float left = level_strip_left_offset(pref::LVL_NO.get(store()));
    // The right edge jumps to its final place at once, while the left edge is eased there by
    // update_level_strip.
    if (Level_Panel) Level_Panel->set_offset_max({left + kStripWidthPastView, 0});
    lft_riht = left;
    isnextpress = true;
}

void HomeScreen::update_level_strip() {
    if (!isnextpress || !Level_Panel) return;
    Vec2 min = Level_Panel->offset_min();
    // Near enough to the target, the flag drops and this becomes the last moving frame. The ease
    // step below still runs once, so the left edge is not snapped onto the target.
    if (std::abs(min.x - lft_riht) < kStripStopDistance) {
        isnextpress = false;
        Level_Panel->set_offset_max({lft_riht + kStripWidthPastView, 0});
    }
    const float f = ease_fraction(world().delta_time());
    // Covers a fraction of the remaining distance, so the strip slows as it nears. From -200
    // towards -400 with a fraction of 0.25, it moves by -50 to -250.
    min.x += (lft_riht - min.x) * f;
    min.y += (0 - min.y) * f;
    Level_Panel->set_offset_min(min);
}

void HomeScreen::update_selected_level() {
    const int level = pref::LVL_NO.get(store());
    // Levels count from 1 and the arrays from 0, so a stored 0 or 16 would index outside the 15
    // entries.
    if (level < 1 || level > kLevelCount) return;
    const auto k = static_cast<std::size_t>(level - 1);
    // A mark that is already active means nothing has changed, which spares the loop below on most
    // frames.
    if (!SelectedLvl_Obj[k] || SelectedLvl_Obj[k]->active_self()) return;
    // Clears every mark and scale first, so the previously chosen level does not stay enlarged
    // beside the new one.
    for (std::size_t i = 0; i < SelectedLvl_Obj.size(); ++i) {
        show(SelectedLvl_Obj[i], false);
        if (LVL_BTN[i]) LVL_BTN[i]->transform().set_local_scale(Vec3(1));
    }
    show(SelectedLvl_Obj[k], true);
    if (LVL_BTN[k]) LVL_BTN[k]->transform().set_local_scale(Vec3(1.2f));
}

}  // namespace manja::frontend
