// The themed components of the screens: labels filled by object name, texts by language,
// pictures, sprites and colours by regional mode, the avatar picture and the country flag.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/theme_components.hpp"
#include "kite/player_camera.hpp"
#include "match/playarea.hpp"
#include "platform/art/image.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "state/pref_keys.hpp"
#include "tests/frontend/home_screen_fixture.hpp"

namespace manja::frontend::testing {
namespace {

// Each call makes a separate image, and the tests compare the shared pointers, so two pictures of
// the same size still count as different.
ThemePicture picture() {
    return std::make_shared<const art::Image>(2, 2);
}

class ThemeTest : public HomeScreenTest {
  protected:
    // The label cases write to static members of the match and the kite camera, which outlive the
    // world. They are put back here so that a later test in the same process does not start with,
    // say, a kite target of 10.
    ~ThemeTest() override {
        match::Playarea::timeCount = 0;
        match::Playarea::timeLeft = 300;
        match::Playarea::LVL_Earn_Coin = 100;
        kite::Player_Camera::TotalKite_Cutting = 0;
        kite::Player_Camera::Kite_LVL_Target = 5;
    }

    // An object of the given name carrying a text, built with `setup` filling its components
    // before they wake.
    GameObject& Label(const std::string& name, const std::function<void(GameObject&)>& setup) {
        // The components are added and filled inside the build call, so they wake with their
        // fields already set; one that picks its text on waking would otherwise see empty strings.
        // The text is added before setup runs because the tested components write to it, and its
        // "unchanged" shows when a component wrote nothing.
        GameObject* made = nullptr;
        world_.build([&] {
            made = &world_.create(name);
            made->add_component<ui::Text>("unchanged");
            setup(*made);
        });
        return *made;
    }
};

// One row of the label table: the object name chooses what the label shows, and the store function
// prepares the values behind it, in the preferences or in the static match state.
struct LabelCase {
    const char* name;
    std::function<void(prefs::PrefStore&)> store;
    std::string english;
    std::string portuguese;  // the same as English where the label has one text
};

TEST_F(ThemeTest, LabelsFollowTheStoreAndTheMatchInBothLanguages) {
    // Rows share one store that is not cleared between them, so a row sets the values its label
    // depends on, as the LVL_NO_TXT rows set the mode next to the level. Times drop the fraction:
    // 754.9 seconds are 12 minutes and 34.9 seconds and show 12:34, and 59.99 shows 00:59 instead
    // of rounding up to 01:00. Minutes do not roll over into hours, so 6000 seconds show 100:00.
    // The last row has a name the component does not know, and its text must stay as it was.
    const std::vector<LabelCase> cases = {
        {"TotalCoin_TXT", [](auto& s) { pref::TOTAL_COIN.set(s, 1234); }, "1234", "1234"},
        {"LVL_NO_TXT", [](auto& s) { pref::MODE_SELECT.set(s, 1), pref::LVL_NO.set(s, 7); },
         "Quick Mode", "Quick Mode"},
        {"LVL_NO_TXT", [](auto& s) { pref::MODE_SELECT.set(s, 2), pref::LVL_NO.set(s, 7); },
         "LEVEL - 7", "LEVEL - 7"},
        {"Challenge_NO_TXT", [](auto& s) { pref::LVL_NO.set(s, 3); }, "CHALLENGE 3", "DESAFIO 3"},
        {"LVL_NO_TXT_GAMEPLAY", [](auto& s) { pref::LVL_NO.set(s, 12); }, "12", "12"},
        {"ModeName_TXT", [](auto& s) { pref::IND_PAK_MODE_SELECT.set(s, 1); }, "INDIA", "ÍNDIA"},
        {"ModeName_TXT", [](auto& s) { pref::IND_PAK_MODE_SELECT.set(s, 2); }, "PAKISTAN",
         "PAQUISTÃO"},
        {"CAM_VIEW_TXT", [](auto& s) { pref::SCENE_NO.set(s, 2); }, "CAM - 2", "CAM - 2"},
        {"TotalTime_TXT", [](auto&) { match::Playarea::timeCount = 754.9f; },
         "12:34<size=60>min</size>", "12:34<size=60>min</size>"},
        {"KiteCut_TXT",
         [](auto& s) {
             // In mode 1 the label shows the count alone, without a target.
             pref::MODE_SELECT.set(s, 1);
             kite::Player_Camera::TotalKite_Cutting = 4;
         },
         "4", "4"},
        {"KiteCut_TXT",
         [](auto& s) {
             // In mode 2 the same count is shown against the level's target, so 4 of 10 gives
             // "4/10".
             pref::MODE_SELECT.set(s, 2);
             kite::Player_Camera::TotalKite_Cutting = 4;
             kite::Player_Camera::Kite_LVL_Target = 10;
         },
         "4/10", "4/10"},
        {"EarnCoin_TXT", [](auto&) { match::Playarea::LVL_Earn_Coin = 250; }, "250", "250"},
        {"Kite_Target_Info", [](auto&) { kite::Player_Camera::Kite_LVL_Target = 8; },
         "8 <size=40>KITE CUT</size>", "8 <size=40>PIPA CORTAR</size>"},
        {"Time_Target_Info", [](auto&) { match::Playarea::timeLeft = 125.4f; },
         "02:05 <size=60>min</size>", "02:05 <size=60>min</size>"},
        {"Time_Target_Info", [](auto&) { match::Playarea::timeLeft = 59.99f; },
         "00:59 <size=60>min</size>", "00:59 <size=60>min</size>"},
        {"Time_Target_Info", [](auto&) { match::Playarea::timeLeft = 6000; },
         "100:00 <size=60>min</size>", "100:00 <size=60>min</size>"},
        {"HighScore_TXT", [](auto& s) { pref::Mode_1_HighScore.set(s, 42); }, "42", "42"},
        {"UserName_TXT", [](auto& s) { pref::User_Name.set(s, "Asha"); }, "Asha", "Asha"},
        {"TOTAL_SPIN_TXT", [](auto& s) { pref::TOTAL_SPIN.set(s, 3); }, "FREE SPIN - 3",
         "GIROS GRÁTIS - 3"},
        {"TOTAL_SPIN_NOTIFY_TXT", [](auto& s) { pref::TOTAL_SPIN.set(s, 3); }, "3", "3"},
        {"Some_Other_TXT", [](auto& s) { pref::TOTAL_COIN.set(s, 9); }, "unchanged", "unchanged"},
    };
    for (const LabelCase& c : cases) {
        for (int language : {0, 1}) {
            // Language and values are stored before the label exists, so its first update already
            // sees them.
            pref::SELECTED_LANGUAGE.set(prefs_, language);
            c.store(prefs_);
            GameObject& o =
                Label(c.name, [](GameObject& g) { g.add_component<TEXT_Update_LBL>(); });
            Frames(1);
            EXPECT_EQ(o.get_component<ui::Text>()->text(), language ? c.portuguese : c.english)
                << c.name << " language " << language;
            // Names repeat, both from row to row and for the second language, so the old label is
            // removed and a frame passes before the next one is made.
            world_.destroy(o);
            Frames(1);
        }
    }
}

// Nothing tells the labels about the new values: the store is changed after loading and a single
// frame has to be enough, so the labels must read it again by themselves.
TEST_F(ThemeTest, SceneLabelsRefreshEveryFrame) {
    Load();
    pref::TOTAL_COIN.set(prefs_, 777);
    pref::IND_PAK_MODE_SELECT.set(prefs_, 2);
    Frames(1);
    EXPECT_EQ(Text("TotalCoin_TXT"), "777");
    EXPECT_EQ(Text("ModeName_TXT"), "PAKISTAN");
}

TEST_F(ThemeTest, LanguageTextIsPickedWhenEnabled) {
    // Language 5 covers a code other than 0 and 1; it gets the Portuguese text just as 1 does.
    for (const auto& [language, expected] :
         {std::pair{0, "SELECT MODE"}, {1, "ESCOLHA O MODO"}, {5, "ESCOLHA O MODO"}}) {
        pref::SELECTED_LANGUAGE.set(prefs_, language);
        GameObject& o = Label("Title", [](GameObject& g) {
            auto& l = g.add_component<Language_script>();
            l.Str_English = "SELECT MODE";
            l.Str_Portuguese = "ESCOLHA O MODO";
        });
        // Checked with no frame in between, because the text is picked while the object is being
        // enabled and not in a later update.
        EXPECT_EQ(o.get_component<ui::Text>()->text(), expected) << language;
        // A change of language reaches the label only when it is shown again.
        pref::SELECTED_LANGUAGE.set(prefs_, language == 0 ? 1 : 0);
        Frames(1);
        EXPECT_EQ(o.get_component<ui::Text>()->text(), expected) << language;
        // Hiding and showing enables the component again, which makes it read the language anew.
        // Starting from 5, the stored language is now 0, so the label goes from Portuguese to
        // English.
        o.set_active(false);
        o.set_active(true);
        EXPECT_EQ(o.get_component<ui::Text>()->text(),
                  language == 0 ? "ESCOLHA O MODO" : "SELECT MODE")
            << language;
        world_.destroy(o);
        Frames(1);
    }
}

TEST_F(ThemeTest, RegionalThemeByKindAndMode) {
    const ThemePicture img_1 = picture(), img_2 = picture();
    const ThemePicture sprite_1 = picture(), sprite_2 = picture();
    // Both colours differ from each other and from white, the component's starting colour, so a
    // theme that was not applied cannot pass by chance.
    const Vec4 ind{1, 0.5f, 0, 1}, pak{0, 0.6f, 0.2f, 1};
    struct Case {
        int mode;
        ThemePicture img, sprite;
        Vec4 colour;
    };
    // Any mode but 1 themes as mode 2.
    for (const Case& c : {Case{1, img_1, sprite_1, ind}, Case{2, img_2, sprite_2, pak},
                          Case{3, img_2, sprite_2, pak}}) {
        // The mode is stored before the objects are built, since the theme is applied as they
        // wake.
        pref::IND_PAK_MODE_SELECT.set(prefs_, c.mode);
        GameObject* raw = nullptr;
        GameObject* image = nullptr;
        GameObject* text = nullptr;
        world_.build([&] {
            raw = &world_.create("Themed_Raw");
            raw->add_component<ui::RawImage>();
            image = &world_.create("Themed_Image");
            image->add_component<ui::Image>();
            text = &world_.create("Themed_Text");
            text->add_component<ui::Text>("X");
            for (GameObject* o : {raw, image, text}) {
                auto& t = o->add_component<IND_PAK_UI>();
                // Called after the object has its raw image, image or text, as that decides which
                // setting applies. All three objects get the same settings, yet the raw image
                // takes from All_Img, the image from All_Sprite and the text one of the two
                // colours.
                t.detect_kind();
                t.All_Img = {img_1, img_2};
                t.All_Sprite = {sprite_1, sprite_2};
                t.Color_For_IND = ind;
                t.Color_For_PAK = pak;
            }
        });
        EXPECT_EQ(raw->get_component<ui::RawImage>()->texture, c.img) << c.mode;
        EXPECT_EQ(image->get_component<ui::Image>()->sprite, c.sprite) << c.mode;
        EXPECT_EQ(text->get_component<ui::Text>()->color, c.colour) << c.mode;
        for (GameObject* o : {raw, image, text}) world_.destroy(*o);
        Frames(1);
    }
}

TEST_F(ThemeTest, RegionalThemeFollowsASwitchWhenReEnabledAndColoursStartWhite) {
    pref::IND_PAK_MODE_SELECT.set(prefs_, 1);
    const ThemePicture img_1 = picture(), img_2 = picture();
    GameObject* raw = nullptr;
    GameObject* text = nullptr;
    world_.build([&] {
        raw = &world_.create("Themed_Raw");
        raw->add_component<ui::RawImage>();
        auto& t = raw->add_component<IND_PAK_UI>();
        t.detect_kind();
        t.All_Img = {img_1, img_2};
        text = &world_.create("Themed_Text");
        // The text starts black and its theme component is given no colours, so turning white
        // shows that the unset colours are white and are still applied.
        text->add_component<ui::Text>("X").color = {0, 0, 0, 1};
        text->add_component<IND_PAK_UI>().detect_kind();
    });
    EXPECT_EQ(raw->get_component<ui::RawImage>()->texture, img_1);
    EXPECT_EQ(text->get_component<ui::Text>()->color, (Vec4{1, 1, 1, 1}));
    pref::IND_PAK_MODE_SELECT.set(prefs_, 2);
    // The new mode is picked up when the object is enabled again, so the raw image is hidden and
    // shown before its second picture is expected.
    raw->set_active(false);
    raw->set_active(true);
    EXPECT_EQ(raw->get_component<ui::RawImage>()->texture, img_2);
}

TEST_F(ThemeTest, AvatarPictureByStoredIdAndMode) {
    const std::vector<ThemePicture> mode_1 = {picture(), picture(), picture()};
    const std::vector<ThemePicture> mode_2 = {picture(), picture(), picture()};
    struct Case {
        int mode, id;
        ThemePicture expected;  // null: the picture is left as it was
    };
    // Stored ids count from 1 while the lists count from 0, so id 3 in mode 2 gives mode_2[2].
    // With three pictures, ids 0 and 4 fall just outside at either end; the raw image then keeps
    // its empty texture.
    for (const Case& c : {Case{1, 1, mode_1[0]}, Case{2, 3, mode_2[2]}, Case{1, 3, mode_1[2]},
                          Case{2, 0, nullptr}, Case{1, 4, nullptr}}) {
        pref::IND_PAK_MODE_SELECT.set(prefs_, c.mode);
        pref::Selected_Avtar_ID.set(prefs_, c.id);
        GameObject& o = Label("Avatar", [&](GameObject& g) {
            g.add_component<ui::RawImage>();
            auto& a = g.add_component<Selected_Avtar_IMG>();
            a.All_Avtar_Image = mode_1;
            a.All_Avtar_Image_China = mode_2;
        });
        Frames(1);
        EXPECT_EQ(o.get_component<ui::RawImage>()->texture, c.expected)
            << "mode " << c.mode << " id " << c.id;
        world_.destroy(o);
        Frames(1);
    }
}

TEST_F(ThemeTest, AvatarCyclesThroughTheOtherModesPictures) {
    pref::IND_PAK_MODE_SELECT.set(prefs_, 1);
    pref::Selected_Avtar_ID.set(prefs_, 1);
    // The lists differ in length, so wrapping at the wrong list's size would show up in the
    // sequence below.
    const std::vector<ThemePicture> mode_1 = {picture(), picture()};
    const std::vector<ThemePicture> mode_2 = {picture(), picture(), picture()};
    GameObject& o = Label("Searching_Avatar", [&](GameObject& g) {
        g.add_component<ui::RawImage>();
        auto& a = g.add_component<Selected_Avtar_IMG>();
        a.All_Avtar_Image = mode_1;
        a.All_Avtar_Image_China = mode_2;
        a.Random_Change = true;
    });
    const auto* raw = o.get_component<ui::RawImage>();
    Frames(1);
    EXPECT_EQ(raw->texture, mode_1[0]);
    // After the player's own picture, each quarter second brings the next one of the other mode's
    // list. The fourth step returns to mode_2[0], which proves the wrap after three pictures.
    for (const ThemePicture& expected : {mode_2[0], mode_2[1], mode_2[2], mode_2[0]}) {
        Seconds(0.25);
        EXPECT_EQ(raw->texture, expected);
    }
    // Hidden, the cycling stops.
    o.set_active(false);
    // One second is worth four steps. Had the cycling gone on, it would have moved from mode_2[0]
    // to mode_2[1], so an unchanged picture cannot come from a full turn of the list.
    Seconds(1);
    EXPECT_EQ(raw->texture, mode_2[0]);
}

TEST_F(ThemeTest, CountryFlagAndPlayKindPanels) {
    // Mode and kind are crossed to show that neither affects the other's pair of objects. The
    // value 0 matches neither choice and must act like 2, giving the second flag and the time
    // panel.
    for (const auto& [mode, flag_1] : {std::pair{1, true}, {2, false}, {0, false}}) {
        for (const auto& [kind, high_score] : {std::pair{1, true}, {2, false}, {0, false}}) {
            pref::IND_PAK_MODE_SELECT.set(prefs_, mode);
            pref::MODE_SELECT.set(prefs_, kind);
            GameObject *f1 = nullptr, *f2 = nullptr, *hs = nullptr, *time = nullptr, *o = nullptr;
            world_.build([&] {
                f1 = &world_.create("Flag_1");
                f2 = &world_.create("Flag_2");
                hs = &world_.create("Highscore_Obj");
                time = &world_.create("Time_Obj");
                o = &world_.create("Panel");
                // Both components sit on a separate panel and switch the other objects on or off.
                // Those four start active, so in each pair one has to be turned off for the checks
                // to hold.
                o->add_component<Selected_Country_Flag>().Ind_Pak_Flag = {f1, f2};
                auto& check = o->add_component<LVL_ModeCheck>();
                check.Highscore_Obj = hs;
                check.Time_Obj = time;
            });
            Frames(1);
            EXPECT_EQ(f1->active_self(), flag_1) << mode;
            EXPECT_EQ(f2->active_self(), !flag_1) << mode;
            EXPECT_EQ(hs->active_self(), high_score) << kind;
            EXPECT_EQ(time->active_self(), !high_score) << kind;
            for (GameObject* g : {f1, f2, hs, time, o}) world_.destroy(*g);
            Frames(1);
        }
    }
}

TEST_F(ThemeTest, HomeFlagAndSettingsAvatarFollowTheRegionalMode) {
    Load();
    auto* flag = world_.find("Mode_Flag");
    ASSERT_NE(flag, nullptr);
    const auto* theme = flag->get_component<IND_PAK_UI>();
    // Compared with the component's own list, so the test needs no picture names; index 0 belongs
    // to mode 1, in which the home scene starts here.
    EXPECT_EQ(flag->get_component<ui::RawImage>()->texture, theme->All_Img[0]);
    Home().BT_Setting_Open();
    Home().BT_SET_Setting_ID_SET(2);
    // Choosing the country and confirming are two clicks; the stored mode is checked after both,
    // and the test stops there if it is not 2, because the checks below rest on it.
    Click("BT_Country_PAK");
    Click("BT__LostAllDATA");
    ASSERT_EQ(Int(pref::IND_PAK_MODE_SELECT), 2);
    // The home canvas under the settings shows the new mode's flag and name at once.
    Frames(1);
    EXPECT_EQ(flag->get_component<ui::RawImage>()->texture, theme->All_Img[1]);
    EXPECT_EQ(Text("ModeName_TXT"), "PAKISTAN");
    // The profile page's avatar shows the stored avatar of the new mode's set next time.
    pref::Selected_Avtar_ID.set(prefs_, 2);
    // Loaded again so that the settings page is built with the new mode and avatar id already
    // stored.
    Load();
    Home().BT_Setting_Open();
    Home().BT_SET_Setting_ID_SET(3);
    Frames(1);
    GameObject* avatar = Find("Setting_Avatar");
    ASSERT_NE(avatar, nullptr);
    const auto* pic = avatar->get_component<Selected_Avtar_IMG>();
    // Id 2 in mode 2 is index 1 of the second list. This avatar is drawn by an image, so the
    // picture lands in its sprite and not in a raw image's texture as in the tests above.
    EXPECT_EQ(avatar->get_component<ui::Image>()->sprite, pic->All_Avtar_Image_China[1]);
}

}  // namespace
}  // namespace manja::frontend::testing
