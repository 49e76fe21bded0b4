// Every screen of every scene, reached through the real scene builders and, in the play scene,
// through the controls a player presses: no visible texts, controls or icons on top of each
// other, none cut off by the screen's edge, and no dialog that something else is drawn over or
// that lets touches through to what it dims.
#include <functional>
#include <string>

#include "kite/ai_flying_kite.hpp"
#include "kite/flying_kite.hpp"
#include "kite/player_camera.hpp"
#include "match/playarea.hpp"
#include "state/pref_keys.hpp"
#include "tests/scenes/scene_world.hpp"

namespace manja::testing {
namespace {

using kite::testing::PlayKind;
using match::Playarea;

// What is meant to overlap, or left to others, each with its reason.
const LayoutRules kRules{
    .meant =
        {
            // A locked level's tile shows its number dimmed under the lock's shade, which takes
            // the tap to say why the level is closed.
            {"Lock_Obj", "Label", "a locked level's number shows through its lock"},
        },
    .left_out =
        {
            // The aiming ring and the edge arrows follow the kites in the sky, so they pass over
            // the controls by design; they take no touches.
            {"Aim_Can", "the aiming marks follow the kites across the screen"},
        },
    .over_dialogs =
        {
            // As a mediation service's banner does, over whatever the game shows.
            {"Ad_Banner_Can", "the advert banner stays at the foot of the screen"},
        },
};

// Scenes seen as they open, then with each canvas and dialog they keep hidden shown in turn
// (as built, without what their openers fill in).
class SceneScreensTest : public SceneWorld {
  protected:
    void ExpectHiddenScreensClean() {
        for (GameObject* screen : HiddenScreens()) ExpectCleanShown(*screen, kRules);
    }
    // Past the first start's name entry.
    void LoadHomeAsReturningPlayer() {
        Load("HomeScreen");
        pref::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW.set(prefs_, 1);
        Load("HomeScreen");
        Seconds(3);
    }
};

TEST_F(SceneScreensTest, LoadingAsItOpens) {
    Load("Loading");
    ExpectClean(kRules);
}

TEST_F(SceneScreensTest, SandboxAsItOpens) {
    Load("Sandbox");
    ExpectClean(kRules);
}

TEST_F(SceneScreensTest, SandboxHiddenScreens) {
    Load("Sandbox");
    ExpectHiddenScreensClean();
}

TEST_F(SceneScreensTest, HomeScreenAtFirstStart) {
    Load("HomeScreen");
    ExpectClean(kRules);
}

TEST_F(SceneScreensTest, HomeScreenForAReturningPlayer) {
    LoadHomeAsReturningPlayer();
    ExpectClean(kRules);
}

// After a first match the home offers the partner's game too: one entry more on the screen.
TEST_F(SceneScreensTest, HomeScreenAfterAMatchOffersTheExtraGame) {
    Load("HomeScreen");
    pref::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW.set(prefs_, 1);
    pref::ONETIME_GAME_OPEN_MOREGAME.set(prefs_, 1);
    Load("HomeScreen");
    Seconds(3);
    GameObject* extra = Find("Extra_Moregame_Button");
    ASSERT_TRUE(extra && extra->active_in_hierarchy());
    ExpectClean(kRules);
}

TEST_F(SceneScreensTest, PlayAreaHiddenScreens) {
    pref::FirstTime_Tutorial_Open.set(prefs_, 100);
    pref::IND_PAK_MODE_SELECT.set(prefs_, 1);
    pref::MODE_SELECT.set(prefs_, 2);
    pref::LVL_NO.set(prefs_, 8);
    Load("PlayArea");
    ExpectHiddenScreensClean();
}

TEST_F(SceneScreensTest, OfflineRoomHiddenScreens) {
    pref::FirstTime_Tutorial_Open.set(prefs_, 100);
    pref::IND_PAK_MODE_SELECT.set(prefs_, 1);
    pref::MODE_SELECT.set(prefs_, 1);
    pref::OFFLINE_ROOM_JOIN.set(prefs_, 1);
    Load("PlayArea_OfflineRoom");
    ExpectHiddenScreensClean();
}

// The home scene's screens, each reached as a player reaches it: through the button that opens
// it. Its hidden canvases are not shown as built, as the other scenes' are: the home fills them in
// as they open (the settings dialog shows one page of three, the shop one list of two) and hides
// the screen they open from, so shown as built they stand over screens no player sees them with.
struct HomeScreenCase {
    const char* name;
    std::function<void(SceneWorld&)> reach;
    const char* shows;  // what the player reached
    int language = 0;
    bool first_start = false;
};

void PrintTo(const HomeScreenCase& s, std::ostream* os) {
    *os << s.name;
}

class HomeScreensTest : public SceneWorld, public ::testing::WithParamInterface<HomeScreenCase> {};

// The tab switch slides one list out and the other in over a second.
void settle(SceneWorld& s) {
    s.Seconds(1.5);
}
void mode_select(SceneWorld& s) {
    s.Tap("BT_HomeScreen_Play");
}
void level_select(SceneWorld& s) {
    mode_select(s);
    s.Tap("BT_Tournament_Mode");
    settle(s);
}
void shop(SceneWorld& s) {
    s.Tap("BT_Inventory_KiteReel");
    settle(s);
}
void reels(SceneWorld& s) {
    shop(s);
    s.Tap("BT_Quick_Mode");
    settle(s);
}
void settings_tab(SceneWorld& s, const char* tab) {
    s.Tap("BT_Setting_Open");
    if (tab) s.Tap(tab);
}
void back_key(SceneWorld& s) {
    s.input_.key_press(Key::Escape);
    s.Frames(1);
    s.input_.key_release(Key::Escape);
    s.Frames(1);
}

void wheel(SceneWorld& s) {
    s.Tap("Spin_BT");
}
void settings_sound(SceneWorld& s) {
    settings_tab(s, nullptr);
}
void settings_country(SceneWorld& s) {
    settings_tab(s, "Setting_Tab_2");
}
void settings_profile(SceneWorld& s) {
    settings_tab(s, "Setting_Tab_3");
}
void country_switch(SceneWorld& s) {
    settings_country(s);
    s.Tap("BT_Country_PAK");
}
void name_entry(SceneWorld& s) {
    s.Tap("BT_Login_Guest");
}
void as_opened(SceneWorld&) {}

const HomeScreenCase kHomeScreens[] = {
    {"Home", as_opened, "HomeScreen_Can"},
    {"ModeSelect", mode_select, "ModeSelect_Can"},
    {"LevelSelect", level_select, "LevelSelect_Can"},
    {"LockedLevelMessage",
     [](SceneWorld& s) {
         level_select(s);
         s.Tap("LVL_BTN_2/Lock_Obj");
     },
     "Info_Can"},
    {"NoInternet",
     [](SceneWorld& s) {
         s.device_.set_reachability(device::Reachability::NotReachable);
         mode_select(s);
         s.Tap("BT_M_Mode_PrivateRoom");
     },
     "No_Internet_Can"},
    {"ShopKites", shop, "KitePanel"},
    {"ShopReels", reels, "ReelPanel"},
    // 500 coins buy kite 2; 100 do not.
    {"ShopBuyDialog",
     [](SceneWorld& s) {
         shop(s);
         s.Tap("Kite_2/Buy_BTN");
     },
     "Buy_Confirm_Can"},
    {"ShopNotEnoughCoins",
     [](SceneWorld& s) {
         pref::TOTAL_COIN.set(s.prefs_, 100);
         shop(s);
         s.Tap("Kite_2/Buy_BTN");
     },
     "Not_EnoughCoin_Can"},
    {"Wheel", wheel, "FortuneWheel_Can"},
    {"WheelSpun",
     [](SceneWorld& s) {
         wheel(s);
         s.Tap("BT_Spin");
         s.Seconds(8);
     },
     "FortuneWheel_Can"},
    {"SettingsSound", settings_sound, "Setting_Page_Sound"},
    {"SettingsCountry", settings_country, "Setting_Page_Country"},
    {"SettingsProfile", settings_profile, "Setting_Page_Profile"},
    {"CountrySwitch", country_switch, "LostAllData_Can"},
    {"LanguageList", [](SceneWorld& s) { s.Tap("Language_Main_BT"); }, "Language_MAIN_OBJ"},
    {"ExitDialog", back_key, "Exit_Can"},
    {"RatePrompt",
     [](SceneWorld& s) {
         pref::RATE_ALERT_OPEN.set(s.prefs_, 3);
         s.Load("HomeScreen");
         s.Seconds(3);
     },
     "RateUS_Can"},
    {"LoginChoice", as_opened, "Login_Selection_Can", 0, true},
    {"NameEntry", name_entry, "Login_EnterName_Can", 0, true},
    // The longer Portuguese words.
    {"PortugueseHome", as_opened, "HomeScreen_Can", 1},
    {"PortugueseModeSelect", mode_select, "ModeSelect_Can", 1},
    {"PortugueseLevelSelect", level_select, "LevelSelect_Can", 1},
    {"PortugueseShopKites", shop, "KitePanel", 1},
    {"PortugueseShopReels", reels, "ReelPanel", 1},
    {"PortugueseWheel", wheel, "FortuneWheel_Can", 1},
    {"PortugueseSettingsSound", settings_sound, "Setting_Page_Sound", 1},
    {"PortugueseSettingsCountry", settings_country, "Setting_Page_Country", 1},
    {"PortugueseSettingsProfile", settings_profile, "Setting_Page_Profile", 1},
    {"PortugueseCountrySwitch", country_switch, "LostAllData_Can", 1},
    {"PortugueseExitDialog", back_key, "Exit_Can", 1},
    {"PortugueseNameEntry", name_entry, "Login_EnterName_Can", 1, true},
};

TEST_P(HomeScreensTest, NothingOverlapsOrIsCutOff) {
    const HomeScreenCase& screen = GetParam();
    // The first start writes its values over the store; the second start is the one looked at
    // (a first start again while no name was entered).
    Load("HomeScreen");
    pref::SELECTED_LANGUAGE.set(prefs_, screen.language);
    if (!screen.first_start) pref::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW.set(prefs_, 1);
    Load("HomeScreen");
    Seconds(3);
    screen.reach(*this);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Showing(screen.shows)) << screen.shows << " did not open";
    ExpectClean(kRules);
}

INSTANTIATE_TEST_SUITE_P(Screens, HomeScreensTest, ::testing::ValuesIn(kHomeScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// The play scene's screens, each reached as a player reaches it.
struct PlayScreen {
    const char* name;
    PlayKind kind;
    int level = 8;  // two lives: a cut shows the countdown
    int language = 0;
    bool first_play = false;
    std::function<void(SceneWorld&)> reach = {};
    // Entered from the home screen, whose long-lived advert controllers then serve the play.
    bool from_home = false;
    const char* scene = "PlayArea";
};

void PrintTo(const PlayScreen& s, std::ostream* os) {
    *os << s.name;
}

class PlayScreensTest : public SceneWorld, public ::testing::WithParamInterface<PlayScreen> {};

void play(SceneWorld& s) {
    if (s.Showing("Info_Can")) s.Tap("Info_OK_BT");
    s.Seconds(0.5);
}
void pause(SceneWorld& s) {
    play(s);
    s.Tap("Pause_BT");
}
void settings(SceneWorld& s) {
    pause(s);
    s.Tap("Pause_Settings_BT");
}
// The player's kite cut by a computer kite, as the cut detection reports it.
void lose_kite(SceneWorld& s) {
    play(s);
    Playarea::CHK_GameOver = 1;
    s.Frames(2);
}
void game_over(SceneWorld& s) {
    lose_kite(s);
    s.Seconds(7);
}
void complete(SceneWorld& s) {
    play(s);
    kite::Player_Camera::TotalKite_Cutting = kite::Player_Camera::Kite_LVL_Target;
    s.Seconds(3);
}

// The offline room: its match runs out into the two-sided board.
constexpr const char* kRoom = "PlayArea_OfflineRoom";
void room_board(SceneWorld& s) {
    play(s);
    Playarea::timeLeft = 0.2f;
    s.Seconds(7);
}
void room_rematch_wait(SceneWorld& s) {
    room_board(s);
    s.Tap("PlayAgain_Button");
    s.Seconds(1);
}
void room_emoji_picker(SceneWorld& s) {
    play(s);
    s.Tap("Chat_BT");
}

const PlayScreen kPlayScreens[] = {
    {"QuickPlaying", kite::testing::kQuickMode, 8, 0, false, play},
    {"QuickFirstPlayTutorial", kite::testing::kQuickMode, 8, 0, true},
    {"QuickPaused", kite::testing::kQuickMode, 8, 0, false, pause},
    {"QuickSettings", kite::testing::kQuickMode, 8, 0, false, settings},
    {"QuickLayoutEditor", kite::testing::kQuickMode, 8, 0, false,
     [](SceneWorld& s) {
         settings(s);
         s.Tap("Control_POS_BT");
     }},
    {"QuickGameOver", kite::testing::kQuickMode, 8, 0, false, game_over},
    {"LevelObjective", kite::testing::kLevelsMode},
    {"LevelFirstPlayTutorial", kite::testing::kLevelsMode, 1, 0, true},
    {"LevelPlaying", kite::testing::kLevelsMode, 8, 0, false, play},
    {"LevelFighting", kite::testing::kLevelsMode, 8, 0, false,
     [](SceneWorld& s) {
         play(s);
         kite::FlyingKite::KitePatch = 1;
         kite::Player_Camera::Health = 60;
         s.Frames(2);
     }},
    {"LevelRespawnCountdown", kite::testing::kLevelsMode, 8, 0, false, lose_kite},
    {"LevelPaused", kite::testing::kLevelsMode, 8, 0, false, pause},
    {"LevelComplete", kite::testing::kLevelsMode, 3, 0, false, complete},
    {"LevelCompleteRewardCollected", kite::testing::kLevelsMode, 3, 0, false,
     [](SceneWorld& s) {
         complete(s);
         s.Tap("Reward_Collect_BT");
     }},
    {"LevelRatePrompt", kite::testing::kLevelsMode, 3, 0, false,
     [](SceneWorld& s) {
         pref::RATE_ALERT_OPEN.set(s.prefs_, 2);
         complete(s);
         s.Tap("Reward_Collect_BT");
         s.Tap("Next_BT");
     }},
    {"LevelGameOver", kite::testing::kLevelsMode, 1, 0, false, game_over},
    {"LevelKiteOffer", kite::testing::kLevelsMode, 8, 0, false,
     [](SceneWorld& s) {
         play(s);
         Playarea::Instance->Open_KitePurchse_Dialog();
         s.Seconds(2.2);
     }},
    {"OfflineRoomPlaying", kite::testing::kOfflineRoom, 8, 0, false, play},
    {"OfflineRoomPaused", kite::testing::kOfflineRoom, 8, 0, false, pause},
    {"RoomPlaying", kite::testing::kOfflineRoom, 8, 0, false, play, false, kRoom},
    {"RoomEmojiPicker", kite::testing::kOfflineRoom, 8, 0, false, room_emoji_picker, false, kRoom},
    {"RoomEmojiBubble", kite::testing::kOfflineRoom, 8, 0, false,
     [](SceneWorld& s) {
         room_emoji_picker(s);
         s.Tap("Emoji_BT_4");
     },
     false, kRoom},
    {"RoomOpponentComesBack", kite::testing::kOfflineRoom, 8, 0, false,
     [](SceneWorld& s) {
         play(s);
         for (kite::AI_FlyingKite* k : kite::AI_FlyingKite::live()) k->KiteCut = true;
         s.Seconds(4.3);
     },
     false, kRoom},
    {"RoomRespawnCountdown", kite::testing::kOfflineRoom, 8, 0, false, lose_kite, false, kRoom},
    {"RoomPaused", kite::testing::kOfflineRoom, 8, 0, false, pause, false, kRoom},
    {"RoomBoard", kite::testing::kOfflineRoom, 8, 0, false, room_board, false, kRoom},
    {"RoomTieBoard", kite::testing::kOfflineRoom, 8, 0, false,
     [](SceneWorld& s) {
         room_board(s);
         ASSERT_TRUE(s.Showing("Tie_Img"));
     },
     false, kRoom},
    {"RoomWinBoard", kite::testing::kOfflineRoom, 8, 0, false,
     [](SceneWorld& s) {
         kite::Player_Camera::TotalKite_Cutting = 3;
         room_board(s);
     },
     false, kRoom},
    {"RoomRematchWait", kite::testing::kOfflineRoom, 8, 0, false, room_rematch_wait, false, kRoom},
    {"PortugueseRoomBoard", kite::testing::kOfflineRoom, 8, 1, false, room_board, false, kRoom},
    {"PortugueseRoomRematchWait", kite::testing::kOfflineRoom, 8, 1, false, room_rematch_wait,
     false, kRoom},
    // The longer Portuguese words.
    {"PortugueseObjective", kite::testing::kLevelsMode, 8, 1},
    {"PortuguesePlaying", kite::testing::kLevelsMode, 8, 1, false, play},
    {"PortugueseTutorial", kite::testing::kQuickMode, 8, 1, true},
    {"PortuguesePaused", kite::testing::kLevelsMode, 8, 1, false, pause},
    {"PortugueseSettings", kite::testing::kLevelsMode, 8, 1, false, settings},
    {"PortugueseRespawnCountdown", kite::testing::kLevelsMode, 8, 1, false, lose_kite},
    {"PortugueseComplete", kite::testing::kLevelsMode, 3, 1, false, complete},
    {"PortugueseGameOver", kite::testing::kLevelsMode, 1, 1, false, game_over},
    // With the banner the levels mode shows over its dialogs.
    {"FromHomeObjective", kite::testing::kLevelsMode, 8, 0, false, {}, true},
    {"FromHomePaused", kite::testing::kLevelsMode, 8, 0, false, pause, true},
    {"FromHomeComplete", kite::testing::kLevelsMode, 3, 0, false, complete, true},
    {"FromHomeGameOver", kite::testing::kLevelsMode, 1, 0, false, game_over, true},
};

TEST_P(PlayScreensTest, NothingOverlapsOrIsCutOff) {
    const PlayScreen& screen = GetParam();
    pref::SELECTED_LANGUAGE.set(prefs_, screen.language);
    pref::IND_PAK_MODE_SELECT.set(prefs_, 1);
    // The home screen's start writes the play-kind keys over; they are set after it.
    if (screen.from_home) {
        Load("HomeScreen");
        pref::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW.set(prefs_, 1);
    }
    pref::ONLINE_MODE.set(prefs_, screen.kind.online_mode);
    pref::MODE_SELECT.set(prefs_, screen.kind.mode_select);
    pref::OFFLINE_ROOM_JOIN.set(prefs_, screen.kind.offline_room_join);
    pref::LVL_NO.set(prefs_, screen.level);
    pref::FirstTime_Tutorial_Open.set(prefs_, screen.first_play ? 0 : 100);
    Load(screen.scene);
    Seconds(0.2);
    if (screen.reach) screen.reach(*this);
    if (HasFatalFailure()) return;
    ExpectClean(kRules);
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayScreensTest, ::testing::ValuesIn(kPlayScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace manja::testing
