// The home screen's entries as a newcomer meets them: taps at the buttons' places on the screen of
// the real "HomeScreen" scene, typed text through the input, and what is drawn.

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "frontend/kite_buy_select.hpp"
#include "frontend/theme_components.hpp"
#include "platform/art/art_library.hpp"
#include "platform/ui/build_draw_list.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/raw_image.hpp"
#include "state/pref_keys.hpp"
#include "tests/frontend/home_screen_fixture.hpp"

namespace manja::frontend::testing {
namespace {

class HomeEntriesTest : public HomeScreenTest {
  protected:
    // The first start: sits out the start-up advert, then takes the guest login and enters a
    // name, as the overlays ask.
    void StartAs(const std::string& name) {
        Load();
        SitOutAdvert();
        ASSERT_TRUE(Shown("Login_Selection_Can"));
        Tap("BT_Login_Guest");
        ASSERT_TRUE(Shown("Login_EnterName_Can"));
        Tap("PlayerName_Input");
        input_.text_input(name);
        Frames(1);
        Tap("BT_Name_Submit");
    }

    void SitOutAdvert() {
        Seconds(4);
        if (ads_.showing() && ads_.showing_kind() == ads::AdKind::FullScreen) {
            Seconds(ads_.settings().fullscreen_seconds + 0.1);
            EXPECT_TRUE(ads_.close());
            Frames(1);
        }
    }

    void WatchVideoToTheEnd() {
        ASSERT_TRUE(ads_.showing());
        ASSERT_EQ(ads_.showing_kind(), ads::AdKind::RewardedVideo);
        Seconds(ads_.settings().rewarded_seconds + 0.1);
        Click("Ad_Close_BT");
        Frames(1);
    }

    std::string Caption(const std::string& button) {
        Transform* label = Object(button).transform().find("Label");
        const auto* t = label ? label->game_object().get_component<ui::Text>() : nullptr;
        return t ? t->text() : "<no caption>";
    }

    ui::InputField& Field(const std::string& name) {
        return *Object(name).get_component<ui::InputField>();
    }
};

TEST_F(HomeEntriesTest, SpinEntryOpensTheWheelWhoseSpinAndVideoWork) {
    StartAs("Asha");
    ASSERT_EQ(Int(pref::TOTAL_SPIN), 1);
    Tap("Spin_BT");
    ASSERT_TRUE(Shown("FortuneWheel_Can"));

    Tap("BT_Spin");
    EXPECT_EQ(Int(pref::TOTAL_SPIN), 0);
    Seconds(6.5);
    if (Shown("Kite_Reel_Reward_Can")) Tap("BT_Reward_OK");
    // The free-spin video gives the next spin.
    Tap("BT_FreeCoin_3");
    EXPECT_EQ(Int(pref::VIDEO_REWARD_CLICK), 2);
    WatchVideoToTheEnd();
    EXPECT_EQ(Int(pref::TOTAL_SPIN), 1);
    EXPECT_TRUE(Shown("FortuneWheel_Can"));

    // Closed, the wheel gives the home screen back.
    Tap("BT_Wheel_Close");
    EXPECT_FALSE(Shown("FortuneWheel_Can"));
    Tap("BT_HomeScreen_Play");
    EXPECT_TRUE(Shown("ModeSelect_Can"));
}

// The typed name, drawn dark on the light field, and a caret while the field has the focus.
TEST_F(HomeEntriesTest, NameFieldShowsWhatIsTypedWithACaret) {
    Load();
    SitOutAdvert();
    Tap("BT_Login_Guest");
    ui::InputField& field = Field("PlayerName_Input");
    ASSERT_NE(field.text_component, nullptr);
    const Vec4 ink = field.text_component->color;
    const Vec4 paper = Object("PlayerName_Input").get_component<ui::Image>()->color;
    EXPECT_GT(std::abs((paper.r + paper.g + paper.b) - (ink.r + ink.g + ink.b)), 1.5f);

    // Drawn over a second, so the caret's blink shows at least once.
    auto drawn = [&](int& glyphs, bool& caret) {
        glyphs = 0;
        caret = false;
        for (int frame = 0; frame < 70; ++frame) {
            Frames(1);
            ui::DrawList list;
            ui::build_draw_list(world_, 1920, 1080, list);
            const ui::ScreenRect box =
                Object("PlayerName_Input").get_component<ui::RectTransform>()->screen_bounds();
            int inside = 0;
            for (const ui::DrawQuad& q : list.quads) {
                const Vec2 c = (q.position[0] + q.position[2]) * 0.5f;
                if (!box.contains(c)) continue;
                if (q.texture == nullptr && q.color == field.caret_color) caret = true;
                if (q.texture != nullptr && q.color == ink) ++inside;
            }
            glyphs = std::max(glyphs, inside);
        }
    };
    int glyphs = 0;
    bool caret = false;
    EXPECT_TRUE(field.placeholder->active_in_hierarchy());
    Tap("PlayerName_Input");
    drawn(glyphs, caret);
    EXPECT_TRUE(caret) << "no caret in the empty field";
    input_.text_input("Ravi");
    drawn(glyphs, caret);
    EXPECT_EQ(field.text_component->text(), "Ravi");
    EXPECT_EQ(glyphs, 4);
    EXPECT_TRUE(caret);
    EXPECT_FALSE(field.placeholder->active_in_hierarchy());

    Tap("BT_Name_Submit");
    EXPECT_EQ(pref::MAIN_Player_NAME.get(prefs_), "Ravi");
    EXPECT_EQ(Int(pref::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW), 100);
    EXPECT_FALSE(Shown("Login_EnterName_Can"));
    EXPECT_FALSE(Shown("Login_Selection_Can"));
    // Next start, no name is asked for.
    Load();
    EXPECT_FALSE(Shown("Login_EnterName_Can"));
}

TEST_F(HomeEntriesTest, AnEmptyNameIsRefusedWithAMessage) {
    Load();
    SitOutAdvert();
    Tap("BT_Login_Guest");
    Tap("PlayerName_Input");
    input_.text_input("   ");
    Frames(1);
    Tap("BT_Name_Submit");
    EXPECT_TRUE(Shown("Info_Can"));
    EXPECT_EQ(Text("Info_TXT"), "PLEASE ENTER VALID DETAIL.");
    EXPECT_TRUE(Shown("Login_EnterName_Can"));
    EXPECT_EQ(pref::MAIN_Player_NAME.get(prefs_), "");
}

// A coin video watched in the shop pays there; leaving the shop leaves nothing behind.
TEST_F(HomeEntriesTest, CoinBurstIsGoneWhenTheShopIsLeft) {
    StartAs("Asha");
    Tap("BT_Inventory_KiteReel");
    Seconds(1.1);
    Tap("BT_FreeCoin_1");
    WatchVideoToTheEnd();
    EXPECT_TRUE(Shown("Coin_TXT_Anim"));
    EXPECT_EQ(Text("Coin_TXT_Anim"), "+100");
    Seconds(0.3);
    Tap("BT_Quick_Mode");  // to the reels
    Seconds(1.1);
    Tap("BT_Quick_Mode");  // home
    ASSERT_TRUE(Shown("HomeScreen_Can"));
    Seconds(2);
    EXPECT_FALSE(Shown("Coin_TXT_Anim"));
    EXPECT_FALSE(Shown("GetCoin_Particle"));
    EXPECT_EQ(Int(pref::TOTAL_COIN), 600);
    Tap("BT_HomeScreen_Play");
    EXPECT_TRUE(Shown("ModeSelect_Can"));
}

// Texts that read the same in both languages; each language's name is written in itself.
bool language_neutral(const std::string& s) {
    static const std::set<std::string> words = {"MANJA",    "X",       "OK",
                                                "FACEBOOK", "ENGLISH", "PORTUGUÊS"};
    if (words.contains(s)) return true;
    for (unsigned char c : s) {
        if (std::isalpha(c) || c >= 0x80) return false;
    }
    return true;
}

TEST_F(HomeEntriesTest, EveryLabelFollowsTheLanguageAtOnce) {
    StartAs("Asha");
    // Each screen of the home scene, opened the way a player opens it.
    const std::vector<std::vector<std::string>> screens = {
        {},
        {"Language_Main_BT"},
        {"BT_HomeScreen_Play"},
        {"BT_HomeScreen_Play", "BT_Tournament_Mode"},
        {"BT_Inventory_KiteReel"},
        {"Spin_BT"},
        {"BT_Setting_Open", "Setting_Tab_1"},
        {"BT_Setting_Open", "Setting_Tab_2"},
        {"BT_Setting_Open", "Setting_Tab_3"},
    };
    auto check_every_text = [&](int language) {
        for (const auto& taps : screens) {
            Load();
            SitOutAdvert();
            for (const std::string& b : taps) {
                Tap(b);
                Seconds(1.1);
            }
            for (ui::Text* t : world_.find_objects_of_type<ui::Text>()) {
                GameObject& o = t->game_object();
                if (o.transform().root().game_object().name().starts_with("Ad_")) continue;
                const Transform* parent = o.transform().parent();
                // Filled by the game in the language of the moment; checked on their own. Plain
                // texts show what players typed (names), in no language of the game's.
                if (t->text().empty() || o.name() == "Setting_Progress_TXT") continue;
                const std::string where = o.name() + " after " + std::to_string(taps.size()) +
                                          " taps, language " + std::to_string(language);
                if (const auto* l = o.get_component<Language_script>()) {
                    EXPECT_EQ(t->text(), language ? l->Str_Portuguese : l->Str_English) << where;
                } else if (!o.get_component<TEXT_Update_LBL>() && t->rich_text &&
                           !(parent && parent->game_object().get_component<ui::InputField>())) {
                    EXPECT_TRUE(language_neutral(t->text())) << t->text() << " on " << where;
                }
            }
        }
    };
    // Switched from the home canvas, the labels shown there change at once.
    Tap("Language_Main_BT");
    Tap("BT_Portuguese");
    EXPECT_EQ(Caption("BT_HomeScreen_Play"), "JOGAR");
    EXPECT_EQ(Text("Subtitle_TXT"), "LUTA DE PIPAS");
    check_every_text(1);
    EXPECT_NE(Text("Setting_Progress_TXT").find("Níveis abertos"), std::string::npos);
    Load();
    SitOutAdvert();
    Tap("Language_Main_BT");
    Tap("BT_English");
    EXPECT_EQ(Text("Subtitle_TXT"), "KITE FIGHTING");
    // Back in English nothing is left in Portuguese, without a reload.
    for (ui::Text* t : world_.find_objects_of_type<ui::Text>(true)) {
        if (const auto* l = t->get_component<Language_script>()) {
            EXPECT_EQ(t->text(), l->Str_English) << t->game_object().name();
        }
    }
    check_every_text(0);
}

// The back key takes a player back one step from every screen and dialog of the home scene.
TEST_F(HomeEntriesTest, BackKeyGoesBackOneStepFromEverywhere) {
    StartAs("Asha");
    struct Case {
        std::vector<std::string> taps;
        std::string closed;  // no longer shown after one press
        std::string shown;   // shown after it
    };
    const std::vector<Case> cases = {
        {{"BT_HomeScreen_Play"}, "ModeSelect_Can", "HomeScreen_Can"},
        {{"BT_HomeScreen_Play", "BT_Tournament_Mode"}, "LevelSelect_Can", "HomeScreen_Can"},
        {{"BT_Inventory_KiteReel"}, "KiteSelect_Can", "HomeScreen_Can"},
        {{"BT_Inventory_KiteReel", "Kite_2"}, "Buy_Confirm_Can", "KiteSelect_Can"},
        {{"Language_Main_BT"}, "Language_MAIN_OBJ", "HomeScreen_Can"},
        {{"Spin_BT"}, "FortuneWheel_Can", "HomeScreen_Can"},
        {{"BT_Setting_Open", "Setting_Tab_2", "BT_Country_PAK"},
         "LostAllData_Can",
         "Setting_Dialog_Obj"},
        {{}, "HomeScreen_Can", "Exit_Can"},
    };
    for (const Case& c : cases) {
        Load();
        SitOutAdvert();
        for (const std::string& b : c.taps) {
            Tap(b);
            Seconds(1.1);
        }
        input_.key_press(Key::Escape);
        Frames(1);
        input_.key_release(Key::Escape);
        Frames(1);
        if (c.closed != "HomeScreen_Can") {
            EXPECT_FALSE(Shown(c.closed)) << c.closed;
        }
        EXPECT_TRUE(Shown(c.shown)) << c.closed;
        EXPECT_FALSE(Shown("Exit_Can") && c.shown != "Exit_Can") << c.closed;
    }
}

// Confirmed from the settings, a regional switch shows at once: only the open tab stands out,
// and the shop lists the new mode's kites.
TEST_F(HomeEntriesTest, RegionalSwitchLeavesOneTabMarkedAndTheShopInTheNewMode) {
    StartAs("Asha");
    Tap("BT_Setting_Open");
    Tap("Setting_Tab_2");
    Tap("BT_Country_PAK");
    Tap("BT__LostAllDATA");
    ASSERT_EQ(Int(pref::IND_PAK_MODE_SELECT), 2);
    auto look = [&](const std::string& tab) {
        return Object(tab).get_component<ui::RawImage>()->texture;
    };
    const auto& themes = Home().UI_Obj;
    EXPECT_EQ(look("Setting_Tab_1"), themes[0]->All_Img[2]);
    EXPECT_EQ(look("Setting_Tab_3"), themes[3]->All_Img[2]);
    EXPECT_NE(look("Setting_Tab_2"), themes[2]->All_Img[2]);

    Tap("Close_BT");
    Tap("BT_Inventory_KiteReel");
    const auto* shop = world_.find_object_of_type<Kite_Buy_Select>(true);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->Kite_Img[1]->sprite, shop->Kite_Texture_Img_Pakistan[1]);
}

TEST_F(HomeEntriesTest, ProfileTabShowsTheAvatarNameFlagAndProgress) {
    StartAs("Asha");
    Tap("BT_Setting_Open");
    Tap("Setting_Tab_3");
    ASSERT_TRUE(Shown("Setting_Page_Profile"));
    EXPECT_FALSE(Shown("Setting_Page_Sound"));
    auto avatar = [&] { return Object("Setting_Avatar").get_component<ui::Image>()->sprite; };
    // The first avatar the game gives is number 3.
    EXPECT_EQ(Int(pref::Selected_Avtar_ID), 3);
    ASSERT_NE(avatar(), nullptr);
    const auto first = avatar();
    Tap("Setting_Avatar");
    EXPECT_EQ(Int(pref::Selected_Avtar_ID), 4);
    EXPECT_NE(avatar(), first);
    EXPECT_TRUE(Shown("Profile_Flag"));
    EXPECT_EQ(Field("PlayerNameInput_SettingDialog").text(), "Asha");
    EXPECT_NE(Text("Setting_Progress_TXT").find("Levels open: 1 / 15"), std::string::npos);
    EXPECT_NE(Text("Setting_Progress_TXT").find("Kites: 1 / 15"), std::string::npos);

    // A new name of three letters or more is kept; a shorter one is not.
    for (const auto& [typed, kept] : {std::pair{"Bo", "Asha"}, {"Meera", "Meera"}}) {
        Tap("PlayerNameInput_SettingDialog");
        for (int i = 0; i < 8; ++i) input_.text_edit(TextEdit::Backspace);
        input_.text_input(typed);
        input_.text_edit(TextEdit::Submit);
        Frames(1);
        EXPECT_EQ(pref::MAIN_Player_NAME.get(prefs_), kept) << typed;
        EXPECT_EQ(Field("PlayerNameInput_SettingDialog").text(), kept) << typed;
    }
}

}  // namespace
}  // namespace manja::frontend::testing
