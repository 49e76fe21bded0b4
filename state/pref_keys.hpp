/*
 * Declares compile-time handles that tie a C++ name to a row of the preference table. Each
 * constructor searches the table during the build, so a handle holds just a pointer to its row and
 * needs no table search at run time. A plain key reads and writes under the row's name, while a
 * form is first called with its places to make a key. The values live in the store passed to get
 * and set; the handles themselves hold none.
 */
#pragma once
// The game's names for its preference keys, one per row of state/pref_table.hpp: a key is read
// and written as pref::TOTAL_COIN.get(store), pref::TOTAL_COIN.set(store, 500), and composed keys
// as pref::KITE_BUY(kite, mode).get(store).

#include "state/pref_key.hpp"

namespace manja::state {

// Kites and reels per regional mode in the shop.
inline constexpr int kShopItems = 15;
// Equals the upper bound of kRegionalMode in the table, as kShopItems equals that of kShopItem. A
// third mode needs both raised, or find_pref will not know KITE_1_MODE_3_BUY.
inline constexpr int kModes = 2;

}  // namespace manja::state

namespace manja::pref {

using IntKey = state::PrefKey<int>;
using FloatKey = state::PrefKey<float>;
using TextKey = state::PrefKey<std::string>;
using IntForm = state::PrefForm<int>;
using FloatForm = state::PrefForm<float>;

// The handle's type must agree with the row as well as the name: a FloatKey on TOTAL_COIN would
// stop the build. set takes an int here and refuses a bool or a float at compile time instead of
// converting it.
inline constexpr IntKey TOTAL_COIN{"TOTAL_COIN"};
inline constexpr IntKey LVL_NO{"LVL_NO"};
inline constexpr IntKey LVL_COMPLETED{"LVL_COMPLETED"};
inline constexpr IntKey Mode_1_HighScore{"Mode_1_HighScore"};
inline constexpr IntKey DAILY_HighScore{"DAILY_HighScore"};
inline constexpr IntKey WEEKLY_HighScore{"WEEKLY_HighScore"};
inline constexpr IntKey TEMP_WEEKLY_HighScore{"TEMP_WEEKLY_HighScore"};
// get returns a std::string of its own, empty when the store pointer is null, and set accepts any
// string_view.
inline constexpr TextKey ACCEPT_DAY{"ACCEPT_DAY"};
inline constexpr IntKey TOTAL_SPIN{"TOTAL_SPIN"};
// The item number comes first, then the mode: KITE_BUY(3, 2) is KITE_3_MODE_2_BUY. Swapped
// arguments still compile, as both are ints, and name KITE_2_MODE_3_BUY, which no row covers
// because modes end at 2.
inline constexpr IntForm KITE_BUY{"KITE_<n>_MODE_<m>_BUY"};
inline constexpr IntForm REEL_BUY{"REEL_<n>_MODE_<m>_BUY"};
// One place only, the mode; the value stored under it is the kite number.
inline constexpr IntForm Selected_Kite_MODE{"Selected_Kite_MODE_<m>"};
inline constexpr IntForm Selected_Reel_MODE{"Selected_Reel_MODE_<m>"};
inline constexpr IntKey Selected_Kite{"Selected_Kite"};
inline constexpr IntKey Selected_Reel{"Selected_Reel"};
inline constexpr IntKey RandomTail{"RandomTail"};
inline constexpr IntKey IND_PAK_MODE_SELECT{"IND_PAK_MODE_SELECT"};
// Read together with OFFLINE_ROOM_JOIN: 1 and 1 is an offline room, 1 and 0 an online match.
// Loading_Script sets it back to 0 as it lets an offline room in, and InternetEvent then still
// recognises that match by OFFLINE_ROOM_JOIN.
inline constexpr IntKey ONLINE_MODE{"ONLINE_MODE"};
inline constexpr IntKey OFFLINE_ROOM_JOIN{"OFFLINE_ROOM_JOIN"};
inline constexpr IntKey MODE_SELECT{"MODE_SELECT"};
// A one-shot request: Loading_Script acts on 1 and writes 0 on every run, whichever scene it
// chose.
inline constexpr IntKey CHK_HOME{"CHK_HOME"};
inline constexpr IntKey CHK_HOME_ModeSelect{"CHK_HOME_ModeSelect"};
inline constexpr IntKey CHK_HOME_PlayerSearching{"CHK_HOME_PlayerSearching"};
inline constexpr IntKey CHK_HOME_LVL_SELECT_OPEN{"CHK_HOME_LVL_SELECT_OPEN"};
inline constexpr IntKey CALL_ADS_AT_HOME{"CALL_ADS_AT_HOME"};
inline constexpr IntKey CURRENT_ACTION_ID{"CURRENT_ACTION_ID"};
inline constexpr IntKey FIRST_TIME_SELECT_COUNTRY{"FIRST_TIME_SELECT_COUNTRY"};
inline constexpr IntKey SCENE_NO{"SCENE_NO"};
// 0 means on, so a test for enabled sound compares with 0, and an absent key reads as on.
inline constexpr IntKey SOUND{"SOUND"};
inline constexpr IntKey MUSIC{"MUSIC"};
inline constexpr IntKey VIBRATE{"VIBRATE"};
inline constexpr IntKey CAR_SOUND{"CAR_SOUND"};
// set needs a float here: passing 1 or 0.5 does not build, 1.0f or 0.5f does.
inline constexpr FloatKey SOUND_VOLUME{"SOUND_VOLUME"};
inline constexpr FloatKey MUSIC_VOLUME{"MUSIC_VOLUME"};
inline constexpr FloatKey TAP_SOUND_VOLUME{"TAP_SOUND_VOLUME"};
inline constexpr IntKey SELECTED_LANGUAGE{"SELECTED_LANGUAGE"};
inline constexpr IntKey Selected_Control{"Selected_Control"};
// Called with a name from kControlButtons, so BUTTON_X("Dhil") is the key DhilX. The name is not
// checked when the key is made; another text simply gives a key that find_pref does not list.
inline constexpr FloatForm BUTTON_X{"<button>X"};
inline constexpr FloatForm BUTTON_Y{"<button>Y"};
inline constexpr FloatForm BUTTON_S{"<button>S"};
inline constexpr FloatForm BUTTON_XDefault{"<button>XDefault"};
inline constexpr FloatForm BUTTON_YDefault{"<button>YDefault"};
inline constexpr FloatForm BUTTON_SDefault{"<button>SDefault"};
inline constexpr IntKey FirstTimeButton{"FirstTimeButton"};
inline constexpr TextKey MAIN_Player_NAME{"MAIN_Player_NAME"};
inline constexpr TextKey LoggedType{"LoggedType"};
inline constexpr IntKey Selected_Avtar_ID{"Selected_Avtar_ID"};
inline constexpr IntKey Avtar_DEFAULT_VALUE_SET_ONETIME{"Avtar_DEFAULT_VALUE_SET_ONETIME"};
inline constexpr IntKey MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW{
    "MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW"};
inline constexpr TextKey CURRENT_ROOM_CODE{"CURRENT_ROOM_CODE"};
inline constexpr TextKey Opponent_Player_Name_Save{"Opponent_Player_Name_Save"};
inline constexpr TextKey User_Address_Store{"User_Address_Store"};
inline constexpr TextKey User_Mobile_Store{"User_Mobile_Store"};
inline constexpr TextKey User_Name{"User_Name"};
inline constexpr TextKey USER_ID_GET{"USER_ID_GET"};
inline constexpr IntKey OneTimeLogin_Reward{"OneTimeLogin_Reward"};
inline constexpr TextKey YesterDay_Winner_Name{"YesterDay_Winner_Name"};
inline constexpr TextKey LastWeek_Winner_Name{"LastWeek_Winner_Name"};
inline constexpr IntKey Connnected{"Connnected"};
inline constexpr IntKey LeavingOtherPlayer{"LeavingOtherPlayer"};
inline constexpr TextKey LeavePlayerName{"LeavePlayerName"};
inline constexpr IntKey LeavingPlayerCountry{"LeavingPlayerCountry"};
inline constexpr IntKey LeavingPlayerScore{"LeavingPlayerScore"};
inline constexpr IntKey LeavingPlayerAvtar{"LeavingPlayerAvtar"};
inline constexpr IntKey ChangeMasterPosition{"ChangeMasterPosition"};
// The slot number is part of the key, so each slot is a separate stored int and shifting results
// along means copying from key to key.
inline constexpr IntForm MATCH_RESULT{"MATCH_RESULT_<k>"};
inline constexpr TextKey OFFLINE_AI_NAME{"OFFLINE_AI_NAME"};
inline constexpr IntKey OFFLINE_AI_AVTAR_ID{"OFFLINE_AI_AVTAR_ID"};
inline constexpr IntKey M_OFFLINE_PLAY_AGAIN{"M_OFFLINE_PLAY_AGAIN"};
inline constexpr IntKey M_AI_KITE_INDEX{"M_AI_KITE_INDEX"};
inline constexpr IntKey M_AI_Character_Cloth_INDEX{"M_AI_Character_Cloth_INDEX"};
inline constexpr IntKey M_AI_Dori_INDEX{"M_AI_Dori_INDEX"};
inline constexpr IntKey PlayWithOthers{"PlayWithOthers"};
inline constexpr IntKey OneTIME_Value_SET{"OneTIME_Value_SET"};
inline constexpr IntKey NEW_UPDATE_OneTIME_Value_SET{"NEW_UPDATE_OneTIME_Value_SET"};
inline constexpr IntKey MULTIPLAYER_NEW_Update{"MULTIPLAYER_NEW_Update"};
inline constexpr IntKey FirstTime_Tutorial_Open{"FirstTime_Tutorial_Open"};
inline constexpr IntKey ONETIME_GAME_OPEN_MOREGAME{"ONETIME_GAME_OPEN_MOREGAME"};
inline constexpr IntKey RATE_REWARD_ONETIME{"RATE_REWARD_ONETIME"};
inline constexpr IntKey SHARE_REWARD_ONETIME{"SHARE_REWARD_ONETIME"};
inline constexpr IntKey RATE_Dialog_Setting{"RATE_Dialog_Setting"};
inline constexpr IntKey RATE_CLICK{"RATE_CLICK"};
inline constexpr IntKey RATE_ALERT_OPEN{"RATE_ALERT_OPEN"};
inline constexpr IntKey VIDEO_REWARD_CLICK{"VIDEO_REWARD_CLICK"};
inline constexpr IntKey KITE_SCREEN_CLICK{"KITE_SCREEN_CLICK"};
inline constexpr FloatKey FREECOIN_ENABLE_TIME{"FREECOIN_ENABLE_TIME"};
inline constexpr FloatKey FREECOIN_ENABLE_TIME_2{"FREECOIN_ENABLE_TIME_2"};
inline constexpr FloatKey FREECOIN_ENABLE_TIME_3{"FREECOIN_ENABLE_TIME_3"};
inline constexpr TextKey EXIT_TIME{"EXIT_TIME"};
inline constexpr IntKey FOUCUS_SSS{"FOUCUS_SSS"};
inline constexpr IntKey One_Time_SET{"One_Time_SET"};

}  // namespace manja::pref
