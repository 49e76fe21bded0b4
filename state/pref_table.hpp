/*
 * Holds one compile-time array that serves both ways of reaching a preference. Handles search it
 * by exact name and type during the build and keep a pointer to the row they find; find_pref walks
 * the same array at run time, using the button names and place ranges for composed keys. A row's
 * initial value is what initial() and initial_value() hand out. get and set use just the row's
 * name, so a value's range is a statement for callers to respect and is not enforced on writing.
 */
#pragma once
// Every preference key the game stores: its type, first-run value, range and meaning. Game code
// names a key through the handles in state/pref_keys.hpp, which are checked against these rows
// when the game is compiled; a new key is one row here and its handle there.
//
// Conventions: on/off settings store 0 for on and 1 for off; one-time markers store 0 until done
// and then 100 (a few use 1); navigation flags are set to 1 by one scene and reset to 0 by the
// scene that acts on them; kite, reel, level and avatar numbers count from 1.

#include <array>
#include <string_view>

#include "state/pref_row.hpp"

namespace manja::state {

// The movable control buttons whose layout is stored under "<button>X" and the like.
inline constexpr std::array<std::string_view, 9> kControlButtons = {
    "Tutorial", "Dhil", "Left", "Right", "Khecho", "Joystick", "Score", "Reset", "Pause"};

// Both ends are included, as in every PrefRange. Which end means yes depends on the key: SOUND,
// MUSIC and VIBRATE are on at 0, while the navigation flags ask for something at 1.
// SELECTED_LANGUAGE uses the same bounds for a choice between two languages.
inline constexpr PrefRange kFlag{0, 1};
// Spans everything from 0 to 100, so the range alone does not tell a finished marker from an
// unfinished one; compare with the value the row's note gives. RATE_Dialog_Setting relies on the
// span, as it also stores 1. MULTIPLAYER_NEW_Update reaches 101 and therefore has a range of its
// own.
inline constexpr PrefRange kMarker{0, 100};
// Runs up to the largest 32-bit signed int, 2147483647, which a double represents exactly, so the
// comparison in holds() loses nothing. Code that adds to such a value must stop before that limit,
// because signed overflow is undefined.
inline constexpr PrefRange kCount{0, kNoLimit};
// The same bounds as kFlag, but used by float rows, where values in between count: the volumes
// start at 0.5, halfway. Code that sets a volume from another scale, such as percent, has to
// divide first, so 50 becomes 0.5.
inline constexpr PrefRange kVolume{0, 1};
// Accepts any finite float, negative ones included, because a control's position may lie on either
// side of the origin. Infinity exceeds the upper bound and a NaN fails both comparisons, so
// holds() refuses them.
inline constexpr PrefRange kPlace{-kAnyPlace, kAnyPlace};
// Does two jobs: it bounds the number inside a key, as in KITE_15_MODE_2_BUY, and the value stored
// by the Selected_Kite_MODE and Selected_Reel_MODE families. Zero is outside it, so Selected_Kite,
// whose first value is 0, states {0, 15} instead. Keep the 15 equal to kShopItems in
// state/pref_keys.hpp.
inline constexpr PrefRange kShopItem{1, 15};
// Also both a place in keys and a stored value, as in IND_PAK_MODE_SELECT. With kShopItem it gives
// each BUY family 15 times 2, or 30 keys. Modes count from 1, so an array indexed by mode needs 1
// subtracted. Keep the 2 equal to kModes.
inline constexpr PrefRange kRegionalMode{1, 2};

// Row order carries no meaning for handles, which search by name, but names must be unique and
// forms must not overlap, as both searches stop at the first fit. The name is also the text the
// value is stored under, so renaming a row leaves values already saved under the old name unread.
// int_form lists one range per numbered place, in order, and at most two; with a single place, as
// in MATCH_RESULT_<k>, the second range stays {0, 0} and is not consulted. Button places take no
// range, since kControlButtons decides them.
inline constexpr auto kPrefTable = std::to_array<PrefRow>({
    // Economy and progress
    int_pref("TOTAL_COIN", 500, kCount, "coin balance, never below 0"),
    int_pref("LVL_NO", 1, {1, 15}, "selected level of the levels mode"),
    int_pref("LVL_COMPLETED", 1, {1, 16}, "levels 1..value are playable"),
    int_pref("Mode_1_HighScore", 0, kCount, "best cut count of one play session"),
    int_pref("DAILY_HighScore", 0, kCount, "best cut count today"),
    int_pref("WEEKLY_HighScore", 0, kCount, "the week before today plus today's best"),
    int_pref("TEMP_WEEKLY_HighScore", 0, kCount, "weekly score before today"),
    text_pref("ACCEPT_DAY", "English weekday name of the last day rollover"),
    int_pref("TOTAL_SPIN", 1, kCount, "fortune-wheel spins left; 1 each new day"),

    // Kites and reels
    int_form("KITE_<n>_MODE_<m>_BUY", 0, kFlag, {kShopItem, kRegionalMode},
             "1 = kite n owned in regional mode m; kite 1 from the first run"),
    int_form("REEL_<n>_MODE_<m>_BUY", 0, kFlag, {kShopItem, kRegionalMode},
             "1 = reel n owned in regional mode m; reel 1 from the first run"),
    int_form("Selected_Kite_MODE_<m>", 1, kShopItem, {kRegionalMode}, "kite in use per mode"),
    int_form("Selected_Reel_MODE_<m>", 1, kShopItem, {kRegionalMode}, "reel in use per mode"),
    int_pref("Selected_Kite", 0, {0, 15}, "kite of the play area's preview button"),
    int_pref("Selected_Reel", 0, {0, 11}, "reel of the play area's preview button"),
    int_pref("RandomTail", 0, kCount, "last tail drawn for the player's kite; unread"),

    // Modes and navigation between scenes
    int_pref("IND_PAK_MODE_SELECT", 1, kRegionalMode, "regional mode"),
    int_pref("ONLINE_MODE", 0, kFlag, "1 in an online or offline-room match flow"),
    int_pref("OFFLINE_ROOM_JOIN", 0, kFlag, "1 when the match is an offline room"),
    int_pref("MODE_SELECT", 0, {0, 2}, "1 quick mode and match flows, 2 levels mode"),
    int_pref("CHK_HOME", 0, kFlag, "the loading scene loads the home screen"),
    int_pref("CHK_HOME_ModeSelect", 0, kFlag, "open the mode select at home"),
    int_pref("CHK_HOME_PlayerSearching", 0, kFlag, "start a random online match at home"),
    int_pref("CHK_HOME_LVL_SELECT_OPEN", 0, kFlag, "open the level select at home"),
    int_pref("CALL_ADS_AT_HOME", 0, kFlag, "show a full-screen advert at home"),
    int_pref("CURRENT_ACTION_ID", 0, {0, 2}, "regional mode awaiting the reset confirmation"),
    int_pref("FIRST_TIME_SELECT_COUNTRY", 100, kMarker, "100 once a regional mode was chosen"),
    int_pref("SCENE_NO", 0, kCount, "camera view shown by a label; never written"),

    // Settings
    int_pref("SOUND", 0, kFlag, "sound effects: 0 on, 1 off"),
    int_pref("MUSIC", 0, kFlag, "music: 0 on, 1 off"),
    int_pref("VIBRATE", 0, kFlag, "vibration: 0 on, 1 off"),
    int_pref("CAR_SOUND", 0, kFlag, "copy of SOUND; unread"),
    float_pref("SOUND_VOLUME", 0.5, kVolume, "overall game volume"),
    float_pref("MUSIC_VOLUME", 0.5, kVolume, "music volume"),
    float_pref("TAP_SOUND_VOLUME", 0.5, kVolume, "button and coin sound volume"),
    int_pref("SELECTED_LANGUAGE", 0, kFlag, "0 English, 1 Portuguese"),
    int_pref("Selected_Control", 0, kFlag, "1 once a player kite started; unread"),
    float_pref("<button>X", 0, kPlace, "saved position of a movable control"),
    float_pref("<button>Y", 0, kPlace, "saved position of a movable control"),
    float_pref("<button>S", 0, kPlace, "saved scale of a movable control; unread"),
    float_pref("<button>XDefault", 0, kPlace, "a control's position as first laid out"),
    float_pref("<button>YDefault", 0, kPlace, "a control's position as first laid out"),
    float_pref("<button>SDefault", 0, kPlace, "a control's scale as first laid out; unread"),
    int_pref("FirstTimeButton", 0, kMarker, "100 once the first layout was recorded"),

    // Player identity and social
    text_pref("MAIN_Player_NAME", "player's display name"),
    text_pref("LoggedType", "\"Facebook\" after a social login, \"Guest\" otherwise"),
    int_pref("Selected_Avtar_ID", 3, {1, kNoLimit}, "chosen avatar"),
    int_pref("Avtar_DEFAULT_VALUE_SET_ONETIME", 0, kMarker, "100 once the avatar was set"),
    int_pref("MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW", 0, kMarker, "100 once a name was given"),
    text_pref("CURRENT_ROOM_CODE", "code of the room created for a friend challenge"),
    text_pref("Opponent_Player_Name_Save", "opponent's name from the waiting room"),
    text_pref("User_Address_Store", "address of the tournament form; unread"),
    text_pref("User_Mobile_Store", "mobile number of the tournament form; unread"),
    text_pref("User_Name", "user name of the tournament screen; never written"),
    text_pref("USER_ID_GET", "user id compared with tournament winners; never written"),
    int_pref("OneTimeLogin_Reward", 0, kMarker, "tournament login reward; never written"),
    text_pref("YesterDay_Winner_Name", "yesterday's tournament winner"),
    text_pref("LastWeek_Winner_Name", "last week's tournament winner"),

    // Online match hand-off, written by the room event hooks
    int_pref("Connnected", 0, kFlag, "another player entered the room"),
    int_pref("LeavingOtherPlayer", 0, kFlag, "another player left an online match"),
    text_pref("LeavePlayerName", "nickname of the player who left"),
    int_pref("LeavingPlayerCountry", 0, {0, 2}, "regional mode of the player who left"),
    int_pref("LeavingPlayerScore", 0, kCount, "score of the player who left"),
    int_pref("LeavingPlayerAvtar", 0, kCount, "avatar of the player who left"),
    int_pref("ChangeMasterPosition", 0, kFlag, "a player left while home was active"),
    int_form("MATCH_RESULT_<k>", 0, {0, 2}, {PrefRange{1, 6}},
             "recent results, slots 1..5: 0 empty, 1 win or tie, 2 loss"),

    // Offline room memory
    text_pref("OFFLINE_AI_NAME", "name of the offline room's computer opponent"),
    int_pref("OFFLINE_AI_AVTAR_ID", 0, {0, 3}, "its avatar, counted from 0"),
    int_pref("M_OFFLINE_PLAY_AGAIN", 0, kFlag, "the next offline room is a rematch"),
    int_pref("M_AI_KITE_INDEX", 0, {0, 39}, "the opponent's kite"),
    int_pref("M_AI_Character_Cloth_INDEX", 0, {0, 4}, "the opponent's clothing"),
    int_pref("M_AI_Dori_INDEX", 0, {0, 11}, "the opponent's string"),
    int_pref("PlayWithOthers", 0, kFlag, "left the offline room to play others; unread"),

    // One-time markers, rewards and prompts
    int_pref("OneTIME_Value_SET", 100, kMarker, "100 once the first-run values are written"),
    int_pref("NEW_UPDATE_OneTIME_Value_SET", 100, kMarker, "100 once the update values are in"),
    int_pref("MULTIPLAYER_NEW_Update", 101, {0, 101},
             "migration: 100 store erased, 101 kept values restored"),
    int_pref("FirstTime_Tutorial_Open", 0, kMarker, "100 once the tutorial was offered"),
    int_pref("ONETIME_GAME_OPEN_MOREGAME", 0, kFlag, "1 once any play area was opened"),
    int_pref("RATE_REWARD_ONETIME", 100, kMarker, "100 = the rate-us reward is used up"),
    int_pref("SHARE_REWARD_ONETIME", 100, kMarker, "100 = the share reward is used up"),
    int_pref("RATE_Dialog_Setting", 0, kMarker, "1 rate pressed, 100 reward taken; unread"),
    int_pref("RATE_CLICK", 0, kFlag, "1 once the store page was opened to rate"),
    int_pref("RATE_ALERT_OPEN", 0, kCount, "levels completed since the rate prompt"),
    int_pref("VIDEO_REWARD_CLICK", 0, {0, 2}, "the pending video pays 1 coins, 2 a spin"),
    int_pref("KITE_SCREEN_CLICK", 0, {0, 2}, "where the coin video started: home, kite, level"),

    // Free-coin timers
    float_pref("FREECOIN_ENABLE_TIME", 0, {0, 3600}, "seconds until free-coin timer 1 is ready"),
    float_pref("FREECOIN_ENABLE_TIME_2", 0, {0, 3600}, "the same for timer 2"),
    float_pref("FREECOIN_ENABLE_TIME_3", 0, {0, 3600}, "the same for timer 3, the free spin"),
    text_pref("EXIT_TIME", "moment of the last pause or quit, as 64-bit date-time ticks"),
    int_pref("FOUCUS_SSS", 0, kFlag, "1 = the time away is not yet taken off the timers"),
    int_pref("One_Time_SET", 1, kFlag, "1 once the timers were initialised"),
});

}  // namespace manja::state
