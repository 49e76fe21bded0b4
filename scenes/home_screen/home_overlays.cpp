// The settings dialog and the overlays of the home scene.

#include <string>

#include "frontend/home_screen.hpp"
#include "frontend/rate_us_share.hpp"
#include "frontend/theme_components.hpp"
#include "platform/art/art_library.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "scenes/home_screen/home_screen_parts.hpp"
#include "scenes/home_screen/home_widgets.hpp"

namespace manja::scenes {

using namespace home_ui;

namespace {

// The filled part takes the button colour over a faint white track 700 wide. The operation arrives
// without its class prefix, as it does for button(), and the prefix is added here. Since binding
// goes by string, a misspelled operation still compiles.
ui::Slider& slider(World& w, std::string name, Transform& parent, Vec2 pos,
                   frontend::HomeScreen& home, const std::string& operation) {
    GameObject& o = placed(w, std::move(name), parent, {0.5f, 0.5f}, {700, 50}, pos);
    o.add_component<ui::Image>().color = {1, 1, 1, 0.25f};
    auto& s = widgets::slider(w, o, kButtonColour);
    s.bind(home, "HomeScreen." + operation);
    return s;
}

// Returns the button's own Image rather than the button, so that home can change the picture of a
// switch later. The caption is empty and the colour is white, which leaves the picture's own
// colours unchanged. No picture is set here; the on and off pictures are kept in home.
ui::Image& toggle_image(World& w, std::string name, Transform& parent, Vec2 pos,
                        frontend::HomeScreen& home, const std::string& operation) {
    auto& b = button(w, std::move(name), parent, {0.5f, 0.5f}, {110, 110}, pos, home, operation, "",
                     {}, {}, {1, 1, 1, 1});
    return *b.game_object().get_component<ui::Image>();
}

}  // namespace

// Hands home the pictures it needs for its switches, then builds one panel with a row of tabs and
// three pages, storing a pointer in home for each part that has to change later. The objects are
// created through the world and home holds only bare pointers, so those pointers are good only as
// long as the objects exist. Controls call back into home by operation name, some with a number
// that says which tab or country was tapped.
void build_home_settings_dialog(World& w, frontend::HomeScreen& home) {
    art::ArtLibrary& art = home_art();
    home.Sound_ON = art.icon(art::Icon::SoundOn);
    home.Sound_OFF = art.icon(art::Icon::SoundOff);
    home.Music_ON = art.icon(art::Icon::MusicOn);
    home.Music_OFF = art.icon(art::Icon::MusicOff);
    home.Vibrate_ON = art.icon(art::Icon::VibrateOn);
    home.Vibrate_OFF = art.icon(art::Icon::VibrateOff);
    home.Button_ON_img = art.icon(art::Icon::ButtonOn);
    home.Button_OFF_img = art.icon(art::Icon::ButtonOff);
    // The chosen country's switch is on.
    home.Tick_On_Off = {art.icon(art::Icon::ButtonOff), art.icon(art::Icon::ButtonOn)};

    // Order 15 puts the settings below the language (25), exit (30) and info (40) overlays, so any
    // of those can open on top of them.
    GameObject& panel =
        overlay(w, "Setting_Dialog_Obj", home, {1380, 900}, "SETTINGS", "OPÇÕES", 15);
    // overlay() returns the inner panel. Home needs the parent, because switching off the panel
    // alone would leave the rest of the overlay on screen.
    home.Setting_Dialog_Obj = &panel.transform().parent()->game_object();
    Transform& p = panel.transform();

    // Tabs: images themed by the regional mode, the third picture marks the tabs not open.
    GameObject& row_1 = placed(w, "Setting_Button_Obj_1", p, {0.5f, 1}, {1400, 110}, {0, -170});
    GameObject& row_2 = placed(w, "Setting_Button_Obj_2", p, {0.5f, 1}, {1400, 110}, {0, -170});
    home.Setting_Button_Obj_1 = &row_1;
    home.Setting_Button_Obj_2 = &row_2;
    // The captions, ids and UI_Obj share one slot order, which is not the id order: slot 0 is
    // sound with id 1, slot 2 is country with id 2, slot 3 is profile with id 3. Slot 1 has no
    // tab.
    const char* tab_en[4] = {"SOUND", "", "COUNTRY", "PROFILE"};
    const char* tab_pt[4] = {"SOM", "", "PAÍS", "PERFIL"};
    const int tab_id[4] = {1, 0, 2, 3};
    // All four slots exist so that the later writes by index are in range. Slot 1 stays null, so
    // code that walks UI_Obj has to check for it.
    home.UI_Obj.assign(4, nullptr);
    for (int i : {0, 2, 3}) {
        // Tabs are placed by id, not by slot, so the empty slot leaves no hole: ids 1, 2 and 3
        // land at -450, 0 and 450. At 400 wide, that leaves 50 between neighbours.
        const float x = -450.0f + 450.0f * static_cast<float>(tab_id[i] - 1);
        auto& b = button(w, "Setting_Tab_" + std::to_string(tab_id[i]), row_1.transform(),
                         {0.5f, 0.5f}, {400, 100}, {x, 0}, home, "BT_SET_Setting_ID_SET", tab_en[i],
                         tab_pt[i], {Value(tab_id[i])}, {1, 1, 1, 1});
        GameObject& o = b.game_object();
        // The tab picture is drawn by this extra RawImage. It takes no pointer hits, which leaves
        // them to the button's own Image.
        o.add_component<ui::RawImage>().raycast_target = false;
        auto& theme = o.add_component<frontend::IND_PAK_UI>();
        // The first two pictures belong to the two regional modes and are the same here, so an
        // open tab looks alike in both countries.
        theme.All_Img = {art.tab(art::TabLook::Selected), art.tab(art::TabLook::Selected),
                         art.tab(art::TabLook::Normal)};
        theme.M_RawImage = true;
        home.UI_Obj[static_cast<std::size_t>(i)] = &theme;
    }

    // Page 1: sound.
    GameObject& sound = placed(w, "Setting_Page_Sound", p, {0.5f, 0.5f}, {1400, 600}, {0, -90});
    // Pages are stored by tab id minus one: sound 0, country 1, profile 2. All three have the same
    // place and size and none is switched off here, so showing two at once would draw one over the
    // other.
    home.Setting_Tab_Page[0] = &sound;
    Transform& s = sound.transform();
    label(w, "Music_LBL", s, {0.5f, 0.5f}, {300, 60}, {-520, 180}, 44, "MUSIC", "MÚSICA");
    // Each sound row puts its label at -520, slider at 0 and switch at 450. The label ends at
    // -370, the slider runs from -350 to 350 and the switch starts at 395, so a wider slider would
    // soon touch its neighbours.
    home.Music_Slider = &slider(w, "Music_Slider", s, {0, 180}, home, "BT_Music_Slider_Value_Set");
    home.BG_Music_BT =
        &toggle_image(w, "BG_Music_BT", s, {450, 180}, home, "BT_Music_Button_OnOff");
    label(w, "Tap_LBL", s, {0.5f, 0.5f}, {300, 60}, {-520, 60}, 44, "BUTTONS", "BOTÕES");
    home.TapSound_Slider =
        &slider(w, "TapSound_Slider", s, {0, 60}, home, "BT_TapSound_Slider_Value_Set");
    home.Tap_Sound_BT =
        &toggle_image(w, "Tap_Sound_BT", s, {450, 60}, home, "BT_TapSound_Button_OnOff");
    label(w, "Game_LBL", s, {0.5f, 0.5f}, {300, 60}, {-520, -60}, 44, "GAME", "JOGO");
    home.Game_Sound_Slider =
        &slider(w, "Game_Sound_Slider", s, {0, -60}, home, "BT_Sound_Slider_Value_Set");
    home.GameplaySound_BT =
        &toggle_image(w, "GameplaySound_BT", s, {450, -60}, home, "BT_GameSound_Button_OnOff");
    // These three switches are separate from the ones beside the sliders, with their own
    // operations and their own pointers in home.
    home.Sound = &toggle_image(w, "Sound", s, {-200, -200}, home, "Sound_BT");
    home.Music = &toggle_image(w, "Music", s, {0, -200}, home, "Music_BT");
    home.Vibrate = &toggle_image(w, "Vibrate", s, {200, -200}, home, "Vibrate_BT");

    // Page 2: country, losing all progress on a change.
    GameObject& country = placed(w, "Setting_Page_Country", p, {0.5f, 0.5f}, {1400, 600}, {0, -90});
    home.Setting_Tab_Page[1] = &country;
    Transform& c = country.transform();
    // The mode number is the button's argument and also picks the flag, so 1 must stay India and 2
    // Pakistan in both uses.
    for (int mode : {1, 2}) {
        const float x = mode == 1 ? -300.0f : 300.0f;
        auto& b =
            button(w, mode == 1 ? "BT_Country_IND" : "BT_Country_PAK", c, {0.5f, 0.5f}, {360, 240},
                   {x, 40}, home, "BT_Country_Change_ID", "", {}, {Value(mode)}, {1, 1, 1, 1});
        b.game_object().get_component<ui::Image>()->sprite = art.flag(mode);
        label(w, "Name", b.transform(), {0.5f, 0}, {360, 60}, {0, -50}, 44,
              mode == 1 ? "INDIA" : "PAKISTAN", mode == 1 ? "ÍNDIA" : "PAQUISTÃO");
        GameObject& tick = placed(w, mode == 1 ? "Ind_Tick" : "Pak_Tick", b.transform(), {1, 1},
                                  {120, 72}, {-10, -10});
        // The tick gets no picture here. Home.Tick_On_Off holds the pair in the order off, on, so
        // index 1 is the lit switch.
        auto& image = tick.add_component<ui::Image>();
        (mode == 1 ? home.Ind_Tick : home.Pak_Tick) = &image;
    }

    // Page 3: profile: the avatar (tap for the next one), the name, the flag and the progress.
    GameObject& profile = placed(w, "Setting_Page_Profile", p, {0.5f, 0.5f}, {1400, 600}, {0, -90});
    home.Setting_Tab_Page[2] = &profile;
    Transform& pr = profile.transform();
    auto& avatar = button(w, "Setting_Avatar", pr, {0.5f, 0.5f}, {260, 260}, {-470, 60}, home,
                          "BT_Avtar_Next", "", {}, {}, {1, 1, 1, 1});
    auto& pic = avatar.game_object().add_component<frontend::Selected_Avtar_IMG>();
    // Both sets are filled in step, so one avatar index is valid in either list and the regional
    // mode only decides which list to read.
    for (int i = 0; i < art::kAvatarsPerSet; ++i) {
        pic.All_Avtar_Image.push_back(art.avatar(1, i));
        pic.All_Avtar_Image_China.push_back(art.avatar(2, i));
    }
    // Equals the length of both lists above. If it were larger, stepping through the avatars could
    // run past their end.
    home.Avatar_Count = art::kAvatarsPerSet;
    label(w, "Avatar_Change_LBL", pr, {0.5f, 0.5f}, {320, 60}, {-470, -120}, 36, "TAP TO CHANGE",
          "TOQUE PARA TROCAR");
    label(w, "Name_LBL", pr, {0.5f, 0.5f}, {200, 60}, {-140, 200}, 44, "NAME", "NOME");
    auto& name_field = text_field(w, "PlayerNameInput_SettingDialog", pr, {0.5f, 0.5f}, {640, 100},
                                  {300, 200}, "Your name", "O seu nome");
    // This goes straight to the field, so the class prefix has to be written out. It runs when
    // editing ends, without a separate save button.
    name_field.bind_end_edit(home, "HomeScreen.BT_Setting_Back_OnSavePlayerName");
    home.PlayerNameInput_SettingDialog = &name_field;
    GameObject& flag = placed(w, "Profile_Flag", pr, {0.5f, 0.5f}, {150, 100}, {-110, 40});
    flag.add_component<ui::RawImage>();
    auto& flag_theme = flag.add_component<frontend::IND_PAK_UI>();
    // Mode 1 is at index 0 and mode 2 at index 1. Unlike the country buttons, which each keep one
    // flag, this one follows the current mode.
    flag_theme.All_Img = {art.flag(1), art.flag(2)};
    flag_theme.M_RawImage = true;
    ui::Text& progress =
        label(w, "Setting_Progress_TXT", pr, {0.5f, 0.5f}, {640, 220}, {300, -20}, 40, "");
    progress.alignment = ui::TextAnchor::MiddleLeft;
    home.Setting_Progress_TXT = &progress;
    auto& rate = button(w, "Setting_RATEUS_BT_Freecoin", pr, {0.5f, 0}, {360, 100}, {0, 60}, home,
                        "BT_RateUS_TO_FREECOIN_OneTime", "RATE +COINS", "AVALIAR");
    home.Setting_RATEUS_BT_Freecoin = &rate.game_object();
    // Switching off the root hides the panel and all its pages, so the dialog starts closed.
    home.Setting_Dialog_Obj->set_active(false);
}

// Each overlay follows one pattern: build the panel, store its root in home, then fill the panel
// with controls bound to home's operations. The home object must already carry its RateUS_Share
// component, because the rating button binds to it without a null check.
void build_home_overlays(World& w, frontend::HomeScreen& home) {
    art::ArtLibrary& art = home_art();
    // Steps from the panel that overlay() returns up to the object that holds the whole overlay.
    // The panel must have a parent, as it is not checked.
    auto root = [](GameObject& panel) { return &panel.transform().parent()->game_object(); };

    GameObject& language =
        overlay(w, "Language_MAIN_OBJ", home, {700, 520}, "LANGUAGE", "IDIOMA", 25);
    home.Language_MAIN_OBJ = root(language);
    // The value is both the argument of Select_Language and the choice of caption and mark: 0 is
    // English, 1 is Portuguese.
    for (int val : {0, 1}) {
        auto& b = button(w, val == 0 ? "BT_English" : "BT_Portuguese", language.transform(),
                         {0.5f, 0.5f}, {460, 110}, {0, val == 0 ? 10.0f : -140.0f}, home,
                         "Select_Language", val == 0 ? "ENGLISH" : "PORTUGUÊS", {}, {Value(val)});
        // Beside the button, clear of its caption: the chosen language's switch is on.
        GameObject& mark = placed(w, val == 0 ? "Selected_ENG" : "Selected_Portuguese",
                                  b.transform(), {1, 0.5f}, {90, 54}, {105, 0});
        // Both marks carry the same lit picture, so the choice shows by which mark is active, not
        // by swapping pictures as the country ticks do. That is why home keeps the objects and not
        // their images.
        mark.add_component<ui::Image>().sprite = art.icon(art::Icon::ButtonOn);
        (val == 0 ? home.Selected_ENG : home.Selected_Portuguese) = &mark;
    }

    GameObject& exit = overlay(w, "Exit_Can", home, {900, 500}, "EXIT GAME?", "SAIR DO JOGO?", 30);
    home.Exit_Can = root(exit);
    button(w, "BT_Quit", exit.transform(), {0.5f, 0.5f}, {300, 110}, {-170, -80}, home, "Quit",
           "YES", "SIM");
    // The closing operation is told which overlay to close by name. The string repeats the one
    // given to overlay() above, so the two must be renamed together.
    button(w, "BT_Exit_No", exit.transform(), {0.5f, 0.5f}, {300, 110}, {170, -80}, home,
           "BT_Close_Overlay", "NO", "NÃO", {Value(std::string("Exit_Can"))}, kBackColour);

    GameObject& rate =
        overlay(w, "RateUS_Can", home, {1000, 520}, "ENJOYING MANJA?", "GOSTA DO MANJA?");
    home.RateUS_Can = root(rate);
    auto& rate_now = button(w, "BT_Rate_Now", rate.transform(), {0.5f, 0.5f}, {360, 120}, {0, -80},
                            home, "BT_ButtonSound", "RATE US", "AVALIE");
    // button() binds to home, so an operation of another component has to be bound afterwards,
    // with that component's class as prefix.
    rate_now.bind(*home.get_component<frontend::RateUS_Share>(), "RateUS_Share.User_RateUS_Click");

    GameObject& first = overlay(w, "FirstTime_Country_Can", home, {1200, 600},
                                "CHOOSE YOUR COUNTRY", "ESCOLHA O SEU PAÍS");
    home.FirstTime_Country_Can = root(first);
    // Uses the same mode numbers and flags as the settings' country page but its own operation, so
    // a first choice and a later change are handled apart.
    for (int mode : {1, 2}) {
        auto& b = button(w, mode == 1 ? "BT_First_IND" : "BT_First_PAK", first.transform(),
                         {0.5f, 0.5f}, {300, 200}, {mode == 1 ? -220.0f : 220.0f, -40}, home,
                         "FirstTime_Mode_Value", "", {}, {Value(mode)}, {1, 1, 1, 1});
        b.game_object().get_component<ui::Image>()->sprite = home_art().flag(mode);
    }

    GameObject& none =
        overlay(w, "No_Internet_Can", home, {1000, 460}, "NO INTERNET", "SEM INTERNET");
    home.No_Internet_Can = root(none);
    label(w, "No_Internet_TXT", none.transform(), {0.5f, 0.5f}, {800, 140}, {0, -40}, 44,
          "Connect to the internet to play online", "Ligue-se à internet para jogar online")
        .horizontal_overflow = ui::HorizontalOverflow::Wrap;

    GameObject& lost =
        overlay(w, "LostAllData_Can", home, {1100, 520}, "CHANGE COUNTRY?", "MUDAR DE PAÍS?");
    home.LostAllData_Can = root(lost);
    label(w, "LostAllData_TXT", lost.transform(), {0.5f, 0.5f}, {900, 140}, {0, 20}, 42,
          "All coins, kites, reels and levels will be lost",
          "Todas as moedas, pipas, carretéis e níveis serão perdidos")
        .horizontal_overflow = ui::HorizontalOverflow::Wrap;
    // YES carries no argument, unlike the country buttons, so its handler has to take the chosen
    // country from state kept elsewhere.
    button(w, "BT__LostAllDATA", lost.transform(), {0.5f, 0.5f}, {300, 110}, {-170, -130}, home,
           "BT__LostAllDATA", "YES", "SIM");
    button(w, "BT_LostAllData_No", lost.transform(), {0.5f, 0.5f}, {300, 110}, {170, -130}, home,
           "BT_Close_Overlay", "NO", "NÃO", {Value(std::string("LostAllData_Can"))}, kBackColour);

    // The login choice comes up over the name entry and covers it whole.
    GameObject& login =
        overlay(w, "Login_Selection_Can", home, {1100, 560}, "LOG IN", "ENTRAR", 21);
    home.Login_Selection_Can = root(login);
    button(w, "BT_Login_Facebook", login.transform(), {0.5f, 0.5f}, {420, 110}, {0, 30}, home,
           "BT_Login_Facebook", "MANJA ACCOUNT", "CONTA MANJA");
    button(w, "BT_Login_Guest", login.transform(), {0.5f, 0.5f}, {420, 110}, {0, -110}, home,
           "BT_Login_Guest", "GUEST", "CONVIDADO");

    GameObject& name = overlay(w, "Login_EnterName_Can", home, {1100, 560}, "ENTER YOUR NAME",
                               "DIGITE O SEU NOME", 20);
    home.Login_EnterName_Can = root(name);
    // No end-edit operation is bound here, unlike the settings' name field; the name is submitted
    // with the OK button.
    home.PlayerName_Input = &text_field(w, "PlayerName_Input", name.transform(), {0.5f, 0.5f},
                                        {800, 110}, {0, 30}, "Your name", "O seu nome");
    button(w, "BT_Name_Submit", name.transform(), {0.5f, 0.5f}, {320, 110}, {0, -130}, home,
           "BT_Name_Submit", "OK", "OK");

    // Title and text are left empty because the message is written through home.Info_TXT. Order 40
    // is the highest given here and also above the reward canvas at 35, so a message is not hidden
    // behind them.
    GameObject& info = overlay(w, "Info_Can", home, {1200, 440}, "", "", 40);
    home.Info_Can = root(info);
    home.Info_TXT =
        &label(w, "Info_TXT", info.transform(), {0.5f, 0.5f}, {880, 150}, {0, 30}, 46, "");
    // Messages vary in length, so the text may break onto new lines within its width of 880
    // instead of running out of the panel.
    home.Info_TXT->horizontal_overflow = ui::HorizontalOverflow::Wrap;
    button(w, "BT_Info_OK", info.transform(), {0.5f, 0}, {280, 100}, {0, 90}, home,
           "BT_Close_Overlay", "OK", "OK", {Value(std::string("Info_Can"))});
}

}  // namespace manja::scenes
