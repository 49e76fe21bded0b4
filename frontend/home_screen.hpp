#pragma once
// The controller of the home scene: its canvases and overlays, the play-kind entries, the level
// strip, the regional-mode switch, the settings dialog's tabs and sound controls, the rewarded
// video payouts and the rate, share and more-games links.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"

namespace manja::art {
class Image;
}
namespace manja::prefs {
class PrefStore;
}
namespace manja::ui {
class Button;
class Image;
class InputField;
class RawImage;
class RectTransform;
class Slider;
class Text;
}  // namespace manja::ui
namespace manja::state {
struct MigrationSnapshot;
}

namespace manja::frontend {

class IND_PAK_UI;

using Picture = std::shared_ptr<const art::Image>;

inline constexpr int kLevelCount = 15;

class HomeScreen : public Component {
  public:
    static inline HomeScreen* instance = nullptr;

    // Canvases and overlays.
    GameObject* HomeScreen_Can = nullptr;
    GameObject* KiteSelect_Can = nullptr;
    GameObject* ModeSelect_Can = nullptr;
    GameObject* LevelSelect_Can = nullptr;
    GameObject* Exit_Can = nullptr;
    GameObject* FirstTime_Country_Can = nullptr;
    GameObject* RateUS_Can = nullptr;
    GameObject* Login_EnterName_Can = nullptr;
    GameObject* No_Internet_Can = nullptr;
    GameObject* LostAllData_Can = nullptr;
    GameObject* Login_Selection_Can = nullptr;
    GameObject* Setting_Dialog_Obj = nullptr;
    GameObject* Language_MAIN_OBJ = nullptr;
    // The scene's message dialog, standing in for the room manager's info dialog.
    GameObject* Info_Can = nullptr;
    ui::Text* Info_TXT = nullptr;

    // Level select.
    std::array<ui::Button*, kLevelCount> LVL_BTN{};
    std::array<GameObject*, kLevelCount> Lock_Obj{};
    std::array<GameObject*, kLevelCount> SelectedLvl_Obj{};
    ui::RectTransform* Level_Panel = nullptr;
    float lft_riht = 0;
    bool isnextpress = false;

    // Shop tabs.
    GameObject* KitePanel = nullptr;
    GameObject* ReelPanel = nullptr;
    GameObject* KiteBtn = nullptr;
    GameObject* ReelBtn = nullptr;
    std::array<Picture, 2> KiteBtn_Selected{};
    std::array<Picture, 2> ReelBtn_Selected{};

    // Regional marks and themed tab images.
    ui::Image* Ind_Tick = nullptr;
    ui::Image* Pak_Tick = nullptr;
    std::array<Picture, 2> Tick_On_Off{};
    std::vector<IND_PAK_UI*> UI_Obj;

    // Settings dialog tabs; the tab pages are this scene's layout.
    int Setting_Dialog_ID = 1;
    GameObject* Setting_Button_Obj_1 = nullptr;
    GameObject* Setting_Button_Obj_2 = nullptr;
    std::array<GameObject*, 3> Setting_Tab_Page{};
    // The profile page: the name field, the avatar (tapped to change) and the progress lines.
    ui::InputField* PlayerNameInput_SettingDialog = nullptr;
    ui::Text* Setting_Progress_TXT = nullptr;
    int Avatar_Count = 0;
    // The first-run name entry's field.
    ui::InputField* PlayerName_Input = nullptr;

    // Rewards.
    GameObject* GetCoin_Particle = nullptr;
    ui::Text* Coin_TXT_Anim = nullptr;
    GameObject* Setting_RATEUS_BT_Freecoin = nullptr;

    // Other.
    GameObject* Extra_Moregame_Button = nullptr;
    GameObject* Selected_ENG = nullptr;
    GameObject* Selected_Portuguese = nullptr;
    std::string Current_Day;
    std::string Accept_Day;

    // Sound settings.
    ui::Image* Sound = nullptr;
    ui::Image* Music = nullptr;
    ui::Image* Vibrate = nullptr;
    Picture Sound_ON, Sound_OFF, Music_ON, Music_OFF, Vibrate_ON, Vibrate_OFF;
    ui::Slider* Music_Slider = nullptr;
    ui::Slider* TapSound_Slider = nullptr;
    ui::Slider* Game_Sound_Slider = nullptr;
    ui::Image* BG_Music_BT = nullptr;
    ui::Image* Tap_Sound_BT = nullptr;
    ui::Image* GameplaySound_BT = nullptr;
    Picture Button_ON_img, Button_OFF_img;

    // The shop's selection marks (Selected_Kite_Reel_Animation) and the free-coin count of owned
    // kites and reels live in the shop's components; the scene connects them here.
    std::function<void()> refresh_shop_marks;
    std::function<void()> recount_owned_items;
    std::function<void(int)> set_shop_list_index;  // the shop's Kite_reel_Scroll_Index
    // Restarts free-coin timer 1, 2 or 3 (the Counter on the "SOUND" object).
    std::function<void(int)> restart_free_coin_timer;

    // The snapshot of the one-time migration, held by a long-lived object; null when none.
    const state::MigrationSnapshot* migration = nullptr;

    // Navigation.
    void BT_HomeScreen_Play();
    void BT_ModeSelect_Back();
    void BT_Inventory_KiteReel();
    void BT_Quick_Mode();
    void BT_KiteSelect_Back();
    void BT_KiteSelect_NEXT();
    void BT_LVLSelect_Back();
    void BT_LVLSelect_NEXT();
    void Quit();
    void Language_Main_BT();
    void Select_Language(int val);
    void ChangePanel(int no);
    // Closes one of the overlays (their close buttons).
    void BT_Close_Overlay(std::string name);

    // Modes.
    void BT_M_Mode_Online();
    void BT_M_Mode_PrivateRoom();
    void BT_M_Mode_FB_Login();
    void BT_M_Mode_Offline();
    void BT_Classic_Mode();
    void BT_Tournament_Mode();
    // The name entry, the login choice, the avatar choice and the settings' name change.
    void BT_Name_Submit();
    void BT_Login_Guest();
    void BT_Login_Facebook();
    void BT_Avtar_Select(int id);
    void BT_Avtar_Next();
    void BT_Setting_Back_OnSavePlayerName();

    // Level select.
    void BT_LEVEL_Select(int val);
    void BT_Lock_Level_Info_NOTIFICATION();
    void Unlock_Animation();
    void Refresh_Level_Buttons();

    // Regional mode and settings dialog.
    void BT_Mode1_IND();
    void BT_Mode2_PAK();
    void FirstTime_Mode_Value(int val);
    void BT_Country_Change_ID(int val);
    void BT__LostAllDATA();
    void BT_SET_Setting_ID_SET(int val);
    void BT_Setting_Open();

    // Rewards and links.
    void WatchVideo_TO_FreeCoin();
    void WatchVideo_TO_FreeCoin_KiteSelect();
    void WatchVideo_TO_FreeCoin_LevelSlect();
    void WatchVideo_TO_FreeSpin();
    void FB_Reward_Call();
    void BT_RateUS_TO_FREECOIN_OneTime();
    void BT_ShareGame_TO_FREECOIN_OneTime();
    void BT_RateReward_Settingscreen();
    void Check_Rate_Dialog_Close_NativeADS();
    void ADMOB_Banner_Show();
    void ADMOB_Banner_Hide();
    void ADMOB_Show_Int();

    // Sound settings.
    void CheckSound_Music();
    void Sound_BT();
    void Music_BT();
    void Vibrate_BT();
    void BT_Sound_Slider_Value_Set();
    void BT_Music_Slider_Value_Set();
    void BT_TapSound_Slider_Value_Set();
    void BT_Music_Button_OnOff();
    void BT_TapSound_Button_OnOff();
    void BT_GameSound_Button_OnOff();
    void BT_ButtonSound();
    void BT_Alert_Sound();

    // The message the online entries show until online play exists.
    static std::string_view online_unavailable_text(int language);

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

  private:
    prefs::PrefStore& store() const;
    void show(GameObject* o, bool on) const;
    void show_info(std::string_view text);
    bool online_entry_allowed();
    void set_offline_status();
    void load_loading_scene();
    void mark_regional_mode();
    void mark_language();
    void refresh_profile();
    void mark_settings_tabs();
    void rethemes_ui_objects();
    void switch_regional_mode(int mode);
    void show_tab_third_texture(std::size_t index);
    void show_native_home();
    void show_native_dialog();
    void hide_native();
    void show_banner();
    void hide_banner();
    void request_fullscreen(int id);
    void run_navigation_flags();
    void update_level_strip();
    void update_selected_level();
    void set_on_off_image(ui::Image* image, float value) const;
    Sequence follow_up(GameObject* incoming);
    Sequence add_coins_later(int coins);
    void pay_pending_coins(int at_most);

    // Coins of a watched video not yet added; paid at once if the scene goes first.
    int pending_coins_ = 0;
};

}  // namespace manja::frontend
