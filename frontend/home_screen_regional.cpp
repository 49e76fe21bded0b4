// The regional-mode switch with its data-loss confirmation, the first-time country choice and
// the settings dialog's tabs.

#include "frontend/home_screen.hpp"
#include "frontend/theme_components.hpp"
#include "platform/core/world.hpp"
#include "platform/net/net_client.hpp"
#include "platform/net/property_set.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/text.hpp"
#include "state/pref_keys.hpp"
#include "state/stored_progress.hpp"

namespace manja::frontend {

// Exactly one tick is on: entry 1 of Tick_On_Off goes to the active mode and entry 0 to the other.
// The mode comes from the store, so it has to be written before this call.
void HomeScreen::mark_regional_mode() {
    const bool mode_1 = pref::IND_PAK_MODE_SELECT.get(store()) == 1;
    if (Ind_Tick) Ind_Tick->sprite = Tick_On_Off[mode_1 ? 1 : 0];
    if (Pak_Tick) Pak_Tick->sprite = Tick_On_Off[mode_1 ? 0 : 1];
}

// Switching each object off and on makes it take up its theme again. Every listed object ends up
// active, whatever it was before, and empty slots are skipped.
void HomeScreen::rethemes_ui_objects() {
    for (IND_PAK_UI* ui : UI_Obj) {
        if (!ui) continue;
        ui->game_object().set_active(false);
        ui->game_object().set_active(true);
    }
}

// Gives one tab the texture at index 2 of its own list. A missing tab, or one with fewer than
// three textures, keeps its look.
void HomeScreen::show_tab_third_texture(std::size_t index) {
    if (index >= UI_Obj.size() || !UI_Obj[index]) return;
    IND_PAK_UI& ui = *UI_Obj[index];
    if (ui.All_Img.size() < 3) return;
    if (auto* raw = ui.get_component<ui::RawImage>()) raw->texture = ui.All_Img[2];
}

namespace {

bool s_online(const prefs::PrefStore& s) {
    return pref::ONLINE_MODE.get(s) == 1;
}

}  // namespace

// The shared path of both mode buttons. The mode is stored first because the steps after it, such
// as mark_regional_mode, read it from the store and not from the argument.
void HomeScreen::switch_regional_mode(int mode) {
    BT_ButtonSound();
    pref::IND_PAK_MODE_SELECT.set(store(), mode);
    if (s_online(store())) {
        // Other players are told of the new country only while online mode is on and the client is
        // connected; otherwise the change stays local.
        if (auto* net = world().services().find<net::NetClient>(); net && net->connected()) {
            net::PropertySet country;
            country.set("Country", mode);
            net->set_local_player_properties(country);
        }
    }
    mark_regional_mode();
    rethemes_ui_objects();
    // Only an open dialog is cycled; without the check a mode switch would open a closed one.
    if (Setting_Dialog_Obj && Setting_Dialog_Obj->active_self()) {
        Setting_Dialog_Obj->set_active(false);
        Setting_Dialog_Obj->set_active(true);
    }
    // The re-theme gave every tab its mode's look; the tabs not open get their third look back,
    // the profile tab's included, so only the open tab stands out.
    mark_settings_tabs();
    if (recount_owned_items) recount_owned_items();
}

void HomeScreen::BT_Mode1_IND() {
    switch_regional_mode(1);
}

void HomeScreen::BT_Mode2_PAK() {
    switch_regional_mode(2);
}

// The first choice has no progress to lose, so it skips the confirmation and does not go through
// switch_regional_mode: no property is sent and no tab is re-themed.
void HomeScreen::FirstTime_Mode_Value(int val) {
    BT_ButtonSound();
    prefs::PrefStore& s = store();
    pref::IND_PAK_MODE_SELECT.set(s, val);
    show(HomeScreen_Can, true);
    show(FirstTime_Country_Can, false);
    pref::FIRST_TIME_SELECT_COUNTRY.set(s, 100);
    mark_regional_mode();
    show_native_home();
    // Anyone not logged in as "Facebook" has to give a name. The panel is cycled so that it opens
    // afresh even if it was already showing; on this path the banner waits for BT_Name_Submit.
    if (pref::LoggedType.get(s) != "Facebook") {
        show(Login_EnterName_Can, false);
        show(Login_EnterName_Can, true);
    } else {
        show_banner();
    }
}

// Changes nothing yet: it keeps the wanted mode in CURRENT_ACTION_ID and asks. Only
// BT__LostAllDATA acts on it.
void HomeScreen::BT_Country_Change_ID(int val) {
    pref::CURRENT_ACTION_ID.set(store(), val);
    show(LostAllData_Can, true);
}

// The confirmed switch. Progress is reset before the mode changes, and the wanted mode is read
// after the reset, so reset_all_progress must leave CURRENT_ACTION_ID alone. Any value but 1 leads
// to mode 2.
void HomeScreen::BT__LostAllDATA() {
    prefs::PrefStore& s = store();
    state::reset_all_progress(s, [this] { Refresh_Level_Buttons(); });
    show(LostAllData_Can, false);
    if (pref::CURRENT_ACTION_ID.get(s) == 1) {
        BT_Mode1_IND();
    } else {
        BT_Mode2_PAK();
    }
}

// Dialog ids and UI_Obj indices differ: ids 1, 2 and 3 stand for the tabs at 0, 2 and 3. With id 2
// open, tabs 0 and 3 get the third texture. Any other id marks none.
void HomeScreen::mark_settings_tabs() {
    if (Setting_Dialog_ID == 1) {
        show_tab_third_texture(2);
        show_tab_third_texture(3);
    } else if (Setting_Dialog_ID == 2) {
        show_tab_third_texture(0);
        show_tab_third_texture(3);
    } else if (Setting_Dialog_ID == 3) {
        show_tab_third_texture(0);
        show_tab_third_texture(2);
    }
}

// Passes the current id back in, so the dialog reopens on the tab that was last open.
void HomeScreen::BT_Setting_Open() {
    BT_Alert_Sound();
    show(Setting_Dialog_Obj, true);
    BT_SET_Setting_ID_SET(Setting_Dialog_ID);
}

// Zero or a negative value keeps the current tab and only refreshes it. The re-theme has to come
// before mark_settings_tabs, as it would wipe the marks.
void HomeScreen::BT_SET_Setting_ID_SET(int val) {
    if (val > 0) Setting_Dialog_ID = val;
    rethemes_ui_objects();
    auto move_under = [this](std::size_t index, GameObject* parent) {
        if (index < UI_Obj.size() && UI_Obj[index] && parent) {
            UI_Obj[index]->transform().set_parent(&parent->transform(), false);
        }
    };
    mark_settings_tabs();
    // The open one of tabs 0 and 2 goes under Setting_Button_Obj_2 and the other under
    // Setting_Button_Obj_1. Tab id 3 leaves both where they are.
    if (Setting_Dialog_ID == 1) {
        move_under(0, Setting_Button_Obj_2);
        move_under(2, Setting_Button_Obj_1);
    } else if (Setting_Dialog_ID == 2) {
        move_under(0, Setting_Button_Obj_1);
        move_under(2, Setting_Button_Obj_2);
    }
    // Pages count from 0 and ids from 1, so id 2 shows page 1 and hides the rest.
    for (std::size_t i = 0; i < Setting_Tab_Page.size(); ++i) {
        show(Setting_Tab_Page[i], static_cast<int>(i) + 1 == Setting_Dialog_ID);
    }
    refresh_profile();
}

}  // namespace manja::frontend
