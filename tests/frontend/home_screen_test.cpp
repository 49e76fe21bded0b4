/*
 * Runs the real home scene and checks the canvases shown against the values left in the preference
 * store. The store links the steps of a test: keys are seeded before a click or a second Load,
 * then read back afterwards. Each test calls Load before anything else, because Home()
 * dereferences the instance that the scene provides. Some tests press named buttons, while others
 * call the screen's methods directly.
 */
#include <string>

#include "frontend/theme_components.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "state/pref_keys.hpp"
#include "tests/frontend/home_screen_fixture.hpp"

namespace manja::frontend::testing {
namespace {

TEST_F(HomeScreenTest, FreshInstallFirstStart) {
    Load();
    ASSERT_NE(HomeScreen::instance, nullptr);
    EXPECT_EQ(Int(pref::TOTAL_COIN), 500);
    EXPECT_EQ(Int(pref::IND_PAK_MODE_SELECT), 1);
    EXPECT_EQ(Int(pref::MULTIPLAYER_NEW_Update), 101);
    EXPECT_EQ(Int(pref::OneTIME_Value_SET), 100);
    EXPECT_EQ(Int(pref::LVL_NO), 1);
    EXPECT_EQ(Int(pref::LVL_COMPLETED), 1);
    EXPECT_EQ(Int(pref::TOTAL_SPIN), 1);
    // The fixture's clock starts on 2 January 2024, a Tuesday.
    EXPECT_EQ(pref::ACCEPT_DAY.get(prefs_), "Tuesday");
    EXPECT_FLOAT_EQ(pref::MUSIC_VOLUME.get(prefs_), 0.5f);
    // m is the regional mode: kites and reels are owned separately in each, and both modes are set
    // up on the first start.
    for (int m : {1, 2}) {
        EXPECT_EQ(pref::KITE_BUY(1, m).get(prefs_), 1);
        EXPECT_EQ(pref::KITE_BUY(2, m).get(prefs_), 0);
        // Checks only that an entry exists, whatever its value; 15 is the last reel in the shop.
        EXPECT_TRUE(pref::REEL_BUY(15, m).stored_in(prefs_));
    }
    // Home canvas, never the country choice, with the name entry and login choice on top.
    EXPECT_TRUE(Shown("HomeScreen_Can"));
    EXPECT_FALSE(Shown("FirstTime_Country_Can"));
    EXPECT_TRUE(Shown("Login_EnterName_Can"));
    EXPECT_TRUE(Shown("Login_Selection_Can"));
    // The mode flag shows the first regional mode's flag from the very first start.
    auto* flag = world_.find("Mode_Flag");
    ASSERT_NE(flag, nullptr);
    const auto* theme = flag->get_component<IND_PAK_UI>();
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(flag->get_component<ui::RawImage>()->texture, theme->All_Img[0]);
    // With LVL_COMPLETED at 1 only the first level is open, which is index 0 in the button and
    // lock arrays.
    EXPECT_TRUE(Home().LVL_BTN[0]->interactable);
    for (int i = 1; i < kLevelCount; ++i) {
        EXPECT_FALSE(Home().LVL_BTN[static_cast<std::size_t>(i)]->interactable) << i;
        EXPECT_TRUE(Home().Lock_Obj[static_cast<std::size_t>(i)]->active_self()) << i;
    }
}

TEST_F(HomeScreenTest, AllLevelsOpenWhenCompleted) {
    Load();
    pref::LVL_COMPLETED.set(prefs_, 16);
    // The second start rebuilds the level buttons from the LVL_COMPLETED value just written.
    Load();
    for (int i = 0; i < kLevelCount; ++i) {
        EXPECT_TRUE(Home().LVL_BTN[static_cast<std::size_t>(i)]->interactable);
        EXPECT_FALSE(Home().Lock_Obj[static_cast<std::size_t>(i)]->active_self());
    }
}

TEST_F(HomeScreenTest, NavigationTable) {
    Load();
    Click("BT_HomeScreen_Play");
    EXPECT_TRUE(Shown("ModeSelect_Can"));
    EXPECT_FALSE(Shown("HomeScreen_Can"));
    Click("BT_ModeSelect_Back");
    EXPECT_TRUE(Shown("HomeScreen_Can"));
    Click("BT_HomeScreen_Play");
    Click("BT_Tournament_Mode");
    EXPECT_TRUE(Shown("LevelSelect_Can"));
    EXPECT_EQ(Int(pref::MODE_SELECT), 2);
    // Back from the level select leads straight home, not to the mode select it was opened from.
    Click("BT_LVLSelect_Back");
    EXPECT_TRUE(Shown("HomeScreen_Can"));
    EXPECT_FALSE(Shown("LevelSelect_Can"));
}

TEST_F(HomeScreenTest, QuickModeWritesThePlayKindAndLoadsTheLoadingScene) {
    Load();
    // Seeded with a different mode, so the 1 read below must have been written by the click.
    pref::MODE_SELECT.set(prefs_, 2);
    Click("BT_HomeScreen_Play");
    Click("BT_Classic_Mode");
    EXPECT_EQ(Int(pref::ONLINE_MODE), 0);
    EXPECT_EQ(Int(pref::MODE_SELECT), 1);
    EXPECT_EQ(Int(pref::OFFLINE_ROOM_JOIN), 0);
    // The scene change needs a frame, while the keys above are already written when the click
    // returns.
    Frames(1);
    EXPECT_EQ(world_.scenes().active_scene(), "Loading");
}

TEST_F(HomeScreenTest, OnlineEntriesWriteThePlayKindAndHandOverToTheRoomManager) {
    Load();
    Click("BT_HomeScreen_Play");
    for (const char* entry : {"BT_M_Mode_Online", "BT_M_Mode_PrivateRoom", "BT_M_Mode_FB_Login"}) {
        // Both keys get the opposite of the expected values before each entry, so a button that
        // wrote nothing would fail.
        pref::ONLINE_MODE.set(prefs_, 0);
        pref::OFFLINE_ROOM_JOIN.set(prefs_, 1);
        Click(entry);
        EXPECT_EQ(Int(pref::ONLINE_MODE), 1) << entry;
        EXPECT_EQ(Int(pref::MODE_SELECT), 1) << entry;
        EXPECT_EQ(Int(pref::OFFLINE_ROOM_JOIN), 0) << entry;
    }
    // Without a name the name entry comes first.
    Click("BT_M_Mode_Online");
    EXPECT_TRUE(Shown("Login_EnterName_Can"));
    device_.set_reachability(device::Reachability::NotReachable);
    // Reset to 0 so the last check shows that an entry refused for lack of a connection leaves the
    // play kind unwritten.
    pref::ONLINE_MODE.set(prefs_, 0);
    Click("BT_M_Mode_Online");
    EXPECT_TRUE(Shown("No_Internet_Can"));
    EXPECT_EQ(Int(pref::ONLINE_MODE), 0);
}

TEST_F(HomeScreenTest, LevelStripScrollsToTheStoredLevel) {
    Load();
    // Level 14 lies at the far end, 2 at the start and 7 between, so the strip is made to move in
    // both directions.
    for (const auto& [level, left] : {std::pair{14, -5000.0f}, {2, 0.0f}, {7, -2020.0f}}) {
        pref::LVL_NO.set(prefs_, level);
        Home().Unlock_Animation();
        // Two simulated seconds let the scroll finish, which isnextpress reports by turning false.
        Seconds(2);
        EXPECT_FALSE(Home().isnextpress) << level;
        // The left edge only has to come to rest within 10 units of its target, while the right
        // edge is compared with the target itself plus 5000: for level 7 that is -2020 and 2980.
        EXPECT_NEAR(Home().Level_Panel->offset_min().x, left, 10) << level;
        EXPECT_FLOAT_EQ(Home().Level_Panel->offset_max().x, left + 5000) << level;
        // Levels count from 1 and the arrays from 0, hence level - 1.
        EXPECT_TRUE(Home().SelectedLvl_Obj[static_cast<std::size_t>(level - 1)]->active_self());
        EXPECT_FLOAT_EQ(
            Home().LVL_BTN[static_cast<std::size_t>(level - 1)]->transform().local_scale().x, 1.2f);
    }
}

TEST_F(HomeScreenTest, ArrivalForTheLevelSelectOpensItDirectly) {
    Load();
    pref::CHK_HOME_LVL_SELECT_OPEN.set(prefs_, 1);
    pref::LVL_NO.set(prefs_, 5);
    Load();
    EXPECT_TRUE(Shown("LevelSelect_Can"));
    EXPECT_FALSE(Shown("HomeScreen_Can"));
    // The request is used up by this start, so the next one opens the home canvas again.
    EXPECT_EQ(Int(pref::CHK_HOME_LVL_SELECT_OPEN), 0);
    // Scroll target of the level strip for the stored level 5.
    EXPECT_FLOAT_EQ(Home().lft_riht, -1120);
}

TEST_F(HomeScreenTest, RegionalSwitchAsksAndThenResetsProgress) {
    Load();
    // Coins, an extra kite and a name are stored first, to tell what the reset wipes from what it
    // keeps.
    pref::TOTAL_COIN.set(prefs_, 2000);
    pref::KITE_BUY(4, 1).set(prefs_, 1);
    pref::MAIN_Player_NAME.set(prefs_, "Asha");
    Home().BT_Setting_Open();
    Home().BT_SET_Setting_ID_SET(2);
    Click("BT_Country_PAK");
    EXPECT_TRUE(Shown("LostAllData_Can"));
    EXPECT_EQ(Int(pref::IND_PAK_MODE_SELECT), 1);  // nothing yet
    EXPECT_EQ(Int(pref::TOTAL_COIN), 2000);
    Click("BT__LostAllDATA");
    EXPECT_EQ(Int(pref::IND_PAK_MODE_SELECT), 2);
    // Coins return to the 500 of a fresh install, kite 4 is lost and kite 1 stays owned; the
    // player's name survives.
    EXPECT_EQ(Int(pref::TOTAL_COIN), 500);
    EXPECT_EQ(pref::KITE_BUY(4, 1).get(prefs_), 0);
    EXPECT_EQ(pref::KITE_BUY(1, 1).get(prefs_), 1);
    EXPECT_EQ(pref::MAIN_Player_NAME.get(prefs_), "Asha");
    // Index 1 is the picture of the chosen country's tick and index 0 that of the other.
    EXPECT_EQ(Home().Pak_Tick->sprite, Home().Tick_On_Off[1]);
    EXPECT_EQ(Home().Ind_Tick->sprite, Home().Tick_On_Off[0]);
}

TEST_F(HomeScreenTest, LanguageSwitchChangesLabelsWhenShownAgain) {
    Load();
    Click("Language_Main_BT");
    EXPECT_TRUE(Shown("Language_MAIN_OBJ"));
    Click("BT_Portuguese");
    EXPECT_EQ(Int(pref::SELECTED_LANGUAGE), 1);
    EXPECT_TRUE(Shown("Selected_Portuguese"));
    EXPECT_FALSE(Shown("Selected_ENG"));
    // The mode select is opened only after the switch, as labels take up the new language when
    // they are shown.
    Click("BT_HomeScreen_Play");
    EXPECT_EQ(Text("ModeSelect_TXT"), "ESCOLHA O MODO");
    // No accounts service in this world: the challenge asks for a login that cannot start.
    Click("BT_M_Mode_FB_Login");
    EXPECT_EQ(Text("Info_TXT"), "O serviço de contas Manja não está acessível.");
    // Called directly rather than through a button; the following Load then shows that the choice
    // survives a new home start.
    Home().Select_Language(0);
    Load();
    Click("BT_HomeScreen_Play");
    EXPECT_EQ(Text("ModeSelect_TXT"), "SELECT MODE");
}

}  // namespace
}  // namespace manja::frontend::testing
