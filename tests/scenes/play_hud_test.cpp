// The play screen's numbers say what they are, in the player's language, and the settings are
// one tap away in the pause menu.
#include <string>

#include "platform/ui/text.hpp"
#include "state/pref_keys.hpp"
#include "tests/scenes/scene_world.hpp"

namespace manja::testing {
namespace {

struct Captions {
    int language;
    const char* let_out;
    const char* pull;
    const char* cuts;
    const char* wind;
    const char* settings;
};

class PlayHudTest : public SceneWorld, public ::testing::WithParamInterface<Captions> {
  protected:
    std::string Text(const std::string& name) {
        GameObject* o = Find(name);
        const auto* t = o ? o->get_component<ui::Text>() : nullptr;
        return t ? t->text() : "<no text " + name + ">";
    }
};

TEST_P(PlayHudTest, TheReelNumbersAndTheCutCounterCarryTheirCaptions) {
    const Captions& c = GetParam();
    pref::SELECTED_LANGUAGE.set(prefs_, c.language);
    pref::FirstTime_Tutorial_Open.set(prefs_, 100);
    pref::MODE_SELECT.set(prefs_, 1);
    pref::IND_PAK_MODE_SELECT.set(prefs_, 1);
    Load("PlayArea");
    Seconds(0.5);
    EXPECT_EQ(Text("SwipeUP_Speed_Caption"), c.let_out);
    EXPECT_EQ(Text("SwipeDown_Speed_Caption"), c.pull);
    EXPECT_EQ(Text("Total_Cut_Caption"), c.cuts);
    EXPECT_EQ(Text("Wind_Caption"), c.wind);
    EXPECT_EQ(Text("SwipeUP_Speed_TXT"), "0");
    EXPECT_EQ(Text("Total_Cut_Value_TXT"), "0");

    // The settings open from the pause menu, over it, and close back to it.
    Tap("Pause_BT");
    EXPECT_EQ(Text("Pause_Settings_BT_TXT"), c.settings);
    Tap("Pause_Settings_BT");
    EXPECT_TRUE(Showing("Settings_Panel"));
    Tap("Settings_Close_BT");
    EXPECT_FALSE(Showing("Settings_Panel"));
    EXPECT_TRUE(Showing("Pause_Can"));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, PlayHudTest,
    ::testing::Values(Captions{0, "LET OUT", "PULL", "KITES CUT", "WIND", "SETTINGS"},
                      Captions{1, "SOLTAR", "PUXAR", "PIPAS CORTADAS", "VENTO", "AJUSTES"}));

TEST_F(PlayHudTest, TheLayoutEditorTakesTheSettingsPlaceAndGivesItBack) {
    pref::FirstTime_Tutorial_Open.set(prefs_, 100);
    pref::MODE_SELECT.set(prefs_, 1);
    pref::IND_PAK_MODE_SELECT.set(prefs_, 1);
    Load("PlayArea");
    Tap("Pause_BT");
    Tap("Pause_Settings_BT");
    Tap("Control_POS_BT");
    EXPECT_TRUE(Showing("Control_POS_Change_Can"));
    EXPECT_FALSE(Showing("Settings_Panel"));
    Seconds(3);  // the hint types itself out before "Done" shows
    Tap("Layout_Done_BT");
    EXPECT_FALSE(Showing("Control_POS_Change_Can"));
    EXPECT_TRUE(Showing("Settings_Panel"));
}

}  // namespace
}  // namespace manja::testing
