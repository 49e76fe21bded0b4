// The player's name and avatar: the first-run name entry, the login choice and the settings
// dialog's profile page. Online play is not here yet, so the name is only stored.

#include <algorithm>
#include <string>

#include "frontend/home_screen.hpp"
#include "frontend/theme_components.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"
#include "rooms/photon_manager.hpp"
#include "social/facebook_manager.hpp"
#include "state/pref_keys.hpp"

namespace manja::frontend {

namespace {

// Names are shown in one line on the score boards; spaces at the ends are typing slips.
std::string trimmed(std::string_view s) {
    // Only the space character is cut, and spaces inside the name stay: "  Ana B " has first = 2
    // and last = 6, so five characters from index 2 are kept, "Ana B".
    const auto first = s.find_first_not_of(' ');
    // Empty or all-space text ends here with an empty string. Going on would call substr with npos
    // as the start, which throws.
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

// Compared with the trimmed name's size, and only on the settings page; the first-run entry takes
// a name that is merely not empty.
constexpr std::size_t kShortestSettingsName = 3;

}  // namespace

// Takes the first-run name. An empty one stops at the dialog with the login panels still open and
// the stored name unchanged, so the player can try again.
void HomeScreen::BT_Name_Submit() {
    BT_ButtonSound();
    prefs::PrefStore& s = store();
    const std::string name = trimmed(PlayerName_Input ? PlayerName_Input->text() : "");
    if (PlayerNameInput_SettingDialog) PlayerNameInput_SettingDialog->set_text_without_notify(name);
    if (name.empty()) {
        log::error("Player Name is invalid.");
        show_info(pref::SELECTED_LANGUAGE.get(s) != 0 ? "POR FAVOR, INSIRA DETALHE VÁLIDO."
                                                      : "PLEASE ENTER VALID DETAIL.");
        show_native_dialog();
        return;
    }
    // From here the name is known not to be empty. It is stored before the room manager gets it,
    // so the store holds it even when there is no manager.
    show(Login_EnterName_Can, false);
    show(Login_Selection_Can, false);
    pref::MAIN_Player_NAME.set(s, name);
    if (auto* rooms = rooms::PhotonManager::of(world())) rooms->FB_Login_Photon(name);
    // Written only while the key still reads 0, so later submits leave the value alone.
    if (pref::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW.get(s) == 0)
        pref::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW.set(s, 100);
    show_banner();
}

// Records the login type and uncovers the name entry; the name itself is stored later, by
// BT_Name_Submit.
void HomeScreen::BT_Login_Guest() {
    BT_ButtonSound();
    pref::LoggedType.set(store(), "Guest");
    // The name entry under the choice asks for the guest's name.
    show(Login_Selection_Can, false);
}

void HomeScreen::BT_Login_Facebook() {
    BT_ButtonSound();
    // The game's own accounts stand where the social network's login was.
    if (auto* fb = social::Facebook_Manager::of(world())) fb->FBLogin();
}

// Avatar ids start at 1. The upper limit is checked only when Avatar_Count is above 0; with no
// count set, any id from 1 up is taken.
void HomeScreen::BT_Avtar_Select(int id) {
    BT_ButtonSound();
    if (id < 1 || (Avatar_Count > 0 && id > Avatar_Count)) return;
    pref::Selected_Avtar_ID.set(store(), id);
    if (auto* rooms = rooms::PhotonManager::of(world())) rooms->BT_Avtar_Index_SET(id);
    // Runs after the new id is in the store. Pictures with Random_Change set are passed over and
    // keep what they show.
    for (Selected_Avtar_IMG* pic : world().find_objects_of_type<Selected_Avtar_IMG>(true)) {
        if (!pic->Random_Change) pic->show_selected();
    }
}

// Steps to the next id and wraps: with 5 avatars, 3 gives 4 and 5 gives 1. A stored id outside the
// range also goes to 1, and a missing count is treated as one avatar.
void HomeScreen::BT_Avtar_Next() {
    const int count = Avatar_Count > 0 ? Avatar_Count : 1;
    const int id = pref::Selected_Avtar_ID.get(store());
    BT_Avtar_Select(id >= 1 && id < count ? id + 1 : 1);
}

// Saves the name typed on the profile page. Both ways out set the fields without notifying, so no
// change handler runs for text the code itself put there.
void HomeScreen::BT_Setting_Back_OnSavePlayerName() {
    if (!PlayerNameInput_SettingDialog) return;
    const std::string name = trimmed(PlayerNameInput_SettingDialog->text());
    if (name.size() < kShortestSettingsName) {
        // A shorter name is not taken; the field shows the stored one again.
        PlayerNameInput_SettingDialog->set_text_without_notify(pref::MAIN_Player_NAME.get(store()));
        return;
    }
    pref::MAIN_Player_NAME.set(store(), name);
    // Keeps the first-run field equal to the stored name, since BT_Name_Submit reads that field
    // and would otherwise store the old one.
    if (PlayerName_Input) PlayerName_Input->set_text_without_notify(name);
    if (auto* rooms = rooms::PhotonManager::of(world())) rooms->FB_Login_Photon(name);
    refresh_profile();
}

void HomeScreen::refresh_profile() {
    prefs::PrefStore& s = store();
    // A focused field is left alone, so a refresh does not overwrite what the player is typing.
    if (PlayerNameInput_SettingDialog && !PlayerNameInput_SettingDialog->is_focused())
        PlayerNameInput_SettingDialog->set_text_without_notify(pref::MAIN_Player_NAME.get(s));
    if (!Setting_Progress_TXT) return;
    // The counts belong to the current regional mode. Any stored value but 1 counts as mode 2, as
    // in mark_regional_mode.
    const int mode = pref::IND_PAK_MODE_SELECT.get(s) == 1 ? 1 : 2;
    int kites = 0, reels = 0;
    // kLevelCount also bounds the kite and reel numbers, which start at 1. Only a stored 1 counts
    // as bought.
    for (int n = 1; n <= kLevelCount; ++n) {
        kites += pref::KITE_BUY(n, mode).get(s) == 1 ? 1 : 0;
        reels += pref::REEL_BUY(n, mode).get(s) == 1 ? 1 : 0;
    }
    // At least one level is shown as open: a stored 0 reads as 1, and a value above kLevelCount
    // reads as kLevelCount.
    const int open = std::clamp(pref::LVL_COMPLETED.get(s), 1, kLevelCount);
    const bool pt = pref::SELECTED_LANGUAGE.get(s) != 0;
    const auto of = [](int n) { return std::to_string(n) + " / " + std::to_string(kLevelCount); };
    std::string text = (pt ? "Níveis abertos: " : "Levels open: ") + of(open) + "\n";
    text += (pt ? "Pipas: " : "Kites: ") + of(kites) + (pt ? "    Carretéis: " : "    Reels: ") +
            of(reels) + "\n";
    text += (pt ? "Recorde do modo rápido: " : "Quick mode best: ") +
            std::to_string(pref::Mode_1_HighScore.get(s));
    Setting_Progress_TXT->set_text(text);
}

}  // namespace manja::frontend
