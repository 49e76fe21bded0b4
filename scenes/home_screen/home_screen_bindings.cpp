/*
 * Enters home controller, sharing and ad controller members into the shared registry under string
 * names, which is how widgets reach them. The scene builders pass the same strings when they bind
 * a button; button() in the home widgets, for instance, puts "HomeScreen." in front of the
 * operation it is given. register_home_screen runs this before it registers the scene's build
 * function, so the names are in place before any home canvas is built. The advertising and economy
 * entries are chained on at the end.
 */
#include "frontend/ads_controllers.hpp"
#include "frontend/home_screen.hpp"
#include "frontend/rate_us_share.hpp"
#include "platform/ads/ad_service.hpp"
#include "platform/core/registry.hpp"
#include "scenes/home_screen/economy_canvases.hpp"
#include "scenes/home_screen/home_screen_parts.hpp"

namespace manja::scenes {

using namespace manja::frontend;

// Needs no World or controller, because the entries are pointers to members. The object to act on
// is named later, when a button is bound, as in b.bind(home, ...).
void register_home_screen_bindings() {
    // Keep this a reference: entries added to a copy would not reach the global registry that the
    // rest of the program looks in.
    Registry& r = Registry::global();
    using H = HomeScreen;
    // The string is the lookup key and the pointer is what runs. The compiler does not compare the
    // two, so renaming a member means changing its key here and each place that binds it by name.
    r.operation("HomeScreen.BT_HomeScreen_Play", &H::BT_HomeScreen_Play);
    r.operation("HomeScreen.BT_ModeSelect_Back", &H::BT_ModeSelect_Back);
    r.operation("HomeScreen.BT_Inventory_KiteReel", &H::BT_Inventory_KiteReel);
    r.operation("HomeScreen.BT_Quick_Mode", &H::BT_Quick_Mode);
    r.operation("HomeScreen.BT_KiteSelect_Back", &H::BT_KiteSelect_Back);
    r.operation("HomeScreen.BT_KiteSelect_NEXT", &H::BT_KiteSelect_NEXT);
    r.operation("HomeScreen.BT_LVLSelect_Back", &H::BT_LVLSelect_Back);
    r.operation("HomeScreen.BT_LVLSelect_NEXT", &H::BT_LVLSelect_NEXT);
    r.operation("HomeScreen.Quit", &H::Quit);
    r.operation("HomeScreen.Language_Main_BT", &H::Language_Main_BT);
    r.operation("HomeScreen.Select_Language", &H::Select_Language);
    r.operation("HomeScreen.ChangePanel", &H::ChangePanel);
    // overlay() binds its close button to this key and passes one argument, the name of the
    // overlay's root canvas. A change to the parameters has to keep that call working.
    r.operation("HomeScreen.BT_Close_Overlay", &H::BT_Close_Overlay);
    r.operation("HomeScreen.BT_M_Mode_Online", &H::BT_M_Mode_Online);
    r.operation("HomeScreen.BT_M_Mode_PrivateRoom", &H::BT_M_Mode_PrivateRoom);
    r.operation("HomeScreen.BT_M_Mode_FB_Login", &H::BT_M_Mode_FB_Login);
    r.operation("HomeScreen.BT_M_Mode_Offline", &H::BT_M_Mode_Offline);
    r.operation("HomeScreen.BT_Classic_Mode", &H::BT_Classic_Mode);
    r.operation("HomeScreen.BT_Tournament_Mode", &H::BT_Tournament_Mode);
    r.operation("HomeScreen.BT_Name_Submit", &H::BT_Name_Submit);
    r.operation("HomeScreen.BT_Login_Guest", &H::BT_Login_Guest);
    r.operation("HomeScreen.BT_Login_Facebook", &H::BT_Login_Facebook);
    r.operation("HomeScreen.BT_Avtar_Select", &H::BT_Avtar_Select);
    r.operation("HomeScreen.BT_Avtar_Next", &H::BT_Avtar_Next);
    // The room manager registers a member of the same name. Only the class prefix keeps the two
    // keys apart, so it must be part of each key.
    r.operation("HomeScreen.BT_Setting_Back_OnSavePlayerName",
                &H::BT_Setting_Back_OnSavePlayerName);
    r.operation("HomeScreen.BT_LEVEL_Select", &H::BT_LEVEL_Select);
    r.operation("HomeScreen.BT_Lock_Level_Info_NOTIFICATION", &H::BT_Lock_Level_Info_NOTIFICATION);
    r.operation("HomeScreen.Unlock_Animation", &H::Unlock_Animation);
    r.operation("HomeScreen.BT_Mode1_IND", &H::BT_Mode1_IND);
    r.operation("HomeScreen.BT_Mode2_PAK", &H::BT_Mode2_PAK);
    r.operation("HomeScreen.FirstTime_Mode_Value", &H::FirstTime_Mode_Value);
    r.operation("HomeScreen.BT_Country_Change_ID", &H::BT_Country_Change_ID);
    // The double underscore belongs to both the member and the key; a binding written with a
    // single one would be a different name.
    r.operation("HomeScreen.BT__LostAllDATA", &H::BT__LostAllDATA);
    r.operation("HomeScreen.BT_SET_Setting_ID_SET", &H::BT_SET_Setting_ID_SET);
    r.operation("HomeScreen.BT_Setting_Open", &H::BT_Setting_Open);
    r.operation("HomeScreen.WatchVideo_TO_FreeCoin", &H::WatchVideo_TO_FreeCoin);
    r.operation("HomeScreen.WatchVideo_TO_FreeCoin_KiteSelect",
                &H::WatchVideo_TO_FreeCoin_KiteSelect);
    // The key repeats the member's own spelling, "LevelSlect". Respelling just one of key, member
    // or bound string breaks the match between them.
    r.operation("HomeScreen.WatchVideo_TO_FreeCoin_LevelSlect",
                &H::WatchVideo_TO_FreeCoin_LevelSlect);
    r.operation("HomeScreen.WatchVideo_TO_FreeSpin", &H::WatchVideo_TO_FreeSpin);
    r.operation("HomeScreen.FB_Reward_Call", &H::FB_Reward_Call);
    r.operation("HomeScreen.BT_RateUS_TO_FREECOIN_OneTime", &H::BT_RateUS_TO_FREECOIN_OneTime);
    r.operation("HomeScreen.BT_ShareGame_TO_FREECOIN_OneTime",
                &H::BT_ShareGame_TO_FREECOIN_OneTime);
    r.operation("HomeScreen.BT_RateReward_Settingscreen", &H::BT_RateReward_Settingscreen);
    r.operation("HomeScreen.Check_Rate_Dialog_Close_NativeADS",
                &H::Check_Rate_Dialog_Close_NativeADS);
    r.operation("HomeScreen.ADMOB_Banner_Show", &H::ADMOB_Banner_Show);
    r.operation("HomeScreen.ADMOB_Banner_Hide", &H::ADMOB_Banner_Hide);
    r.operation("HomeScreen.ADMOB_Show_Int", &H::ADMOB_Show_Int);
    r.operation("HomeScreen.CheckSound_Music", &H::CheckSound_Music);
    r.operation("HomeScreen.Sound_BT", &H::Sound_BT);
    r.operation("HomeScreen.Music_BT", &H::Music_BT);
    r.operation("HomeScreen.Vibrate_BT", &H::Vibrate_BT);
    r.operation("HomeScreen.BT_Sound_Slider_Value_Set", &H::BT_Sound_Slider_Value_Set);
    r.operation("HomeScreen.BT_Music_Slider_Value_Set", &H::BT_Music_Slider_Value_Set);
    r.operation("HomeScreen.BT_TapSound_Slider_Value_Set", &H::BT_TapSound_Slider_Value_Set);
    r.operation("HomeScreen.BT_Music_Button_OnOff", &H::BT_Music_Button_OnOff);
    r.operation("HomeScreen.BT_TapSound_Button_OnOff", &H::BT_TapSound_Button_OnOff);
    r.operation("HomeScreen.BT_GameSound_Button_OnOff", &H::BT_GameSound_Button_OnOff);
    // Also used outside the home menus: room_button() and the room code's share button bind this
    // first and their own operation second, so it must stay callable with no arguments.
    r.operation("HomeScreen.BT_ButtonSound", &H::BT_ButtonSound);
    r.operation("HomeScreen.BT_Alert_Sound", &H::BT_Alert_Sound);
    // From here the entries are data members, registered with field() instead of operation(). They
    // name state on the controller, not something a button can run.
    r.field("HomeScreen.Setting_Dialog_ID", &H::Setting_Dialog_ID);
    r.field("HomeScreen.lft_riht", &H::lft_riht);
    r.field("HomeScreen.isnextpress", &H::isnextpress);
    r.field("HomeScreen.Current_Day", &H::Current_Day);

    // The scene adds this component to the same camera object as HomeScreen, so the key's prefix,
    // not the object, tells which component an entry belongs to.
    r.operation("RateUS_Share.User_Share_TextURL", &RateUS_Share::User_Share_TextURL);
    r.operation("RateUS_Share.User_RateUS_Click", &RateUS_Share::User_RateUS_Click);
    r.operation("RateUS_Share.User_MoreGame_Click", &RateUS_Share::User_MoreGame_Click);
    r.operation("RateUS_Share.EXtra_MoreGame_Link_Open", &RateUS_Share::EXtra_MoreGame_Link_Open);

    using I = IronSourceAdsController;
    // Another controller below registers a ShowInterstitial too; the prefix selects which of them
    // a binding means.
    r.operation("IronSourceAdsController.ShowInterstitial", &I::ShowInterstitial);
    r.operation("IronSourceAdsController.Show_Banner_ADS", &I::Show_Banner_ADS);
    r.operation("IronSourceAdsController.HideBanner_ADS", &I::HideBanner_ADS);
    r.operation("IronSourceAdsController.ShowRewardedVideo", &I::ShowRewardedVideo);
    r.operation("GoogleMobileAdsDemoScript.ShowInterstitial",
                &GoogleMobileAdsDemoScript::ShowInterstitial);
    r.field("GoogleMobileAdsDemoScript.Current_ADS_ID", &GoogleMobileAdsDemoScript::Current_ADS_ID);
    // These members carry a BT_ prefix that the IronSource ones lack, so swapping one controller
    // for another in a binding takes more than a new class prefix.
    r.operation("Call_FB_ADS.BT_Show_Banner_ADS", &Call_FB_ADS::BT_Show_Banner_ADS);
    r.operation("Call_FB_ADS.BT_HideBanner_ADS", &Call_FB_ADS::BT_HideBanner_ADS);
    r.operation("Call_FB_ADS.BT_Show_Int_ADS", &Call_FB_ADS::BT_Show_Int_ADS);
    r.operation("Call_FB_ADS.BT_Show_Reward_ADS", &Call_FB_ADS::BT_Show_Reward_ADS);
    // These two calls let register_home_screen get by with one call for the home, ad and economy
    // names. The room and social names are registered by that function separately.
    ads::register_ad_bindings();
    register_economy_bindings();
}

}  // namespace manja::scenes
