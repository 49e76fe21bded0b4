// The in-play settings panel: switches, volume sliders with their on/off buttons, the way into
// the control-layout editor, the screenshot and its sharing.

#include <string>

#include "match/play_area_menus.hpp"
#include "match/playarea.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/widgets.hpp"
#include "scenes/play_area/menu_button.hpp"
#include "scenes/play_area/play_area_icons.hpp"
#include "scenes/play_area/play_area_looks.hpp"
#include "scenes/play_area/play_area_menus_parts.hpp"
#include "scenes/play_area/scene_lookup.hpp"
#include "state/pref_keys.hpp"

namespace manja::scenes {

// `settings` is the panel the editor was opened from; it comes back when the editor is done.
void build_play_area_layout_editor(World& w, match::Playarea_Menus& menus, GameObject& settings);

namespace {

// Opaque: it opens over the pause menu, whose buttons would show through a see-through panel.
const Vec4 kPanelColour{0.05f, 0.08f, 0.14f, 1};
// Above the pause menu (20); the layout editor is above this.
constexpr int kSettingsOrder = 21;

struct Words {
    const char* english;
    const char* portuguese;
};

std::string say(World& w, Words words) {
    const auto* prefs = w.services().find<prefs::PrefStore>();
    return prefs && pref::SELECTED_LANGUAGE.get(*prefs) != 0 ? words.portuguese : words.english;
}

using widgets::placed;

ui::Text& label(World& w, const std::string& name, Transform& parent, Vec2 position, Vec2 size,
                std::string text, float font_size = 44) {
    return widgets::label(w, name, parent, {0.5f, 0.5f}, size, position, font_size, text,
                          ui::TextAnchor::MiddleLeft);
}

// A square icon button bound to an operation of the panel.
ui::Image& icon_button(World& w, const std::string& name, Transform& parent, Vec2 position,
                       float size, match::Playarea_Menus& menus, const char* operation) {
    GameObject& o = placed(w, name, parent, {0.5f, 0.5f}, {size, size}, position);
    auto& img = o.add_component<ui::Image>();
    o.add_component<ui::Button>().bind(menus, operation);
    return img;
}

ui::Slider& slider(World& w, const std::string& name, Transform& parent, Vec2 position) {
    GameObject& o = placed(w, name, parent, {0.5f, 0.5f}, {520, 40}, position);
    o.add_component<ui::Image>().color = {1, 1, 1, 0.25f};
    auto& s = widgets::slider(w, o, {0.35f, 0.8f, 1, 1});
    GameObject& handle = w.create("Handle", &o.transform());
    auto& handle_rect = handle.add_component<ui::RectTransform>();
    handle_rect.size_delta = {56, 56};
    handle.add_component<ui::Image>().color = {1, 1, 1, 1};
    s.handle_rect = &handle_rect;
    return s;
}

}  // namespace

void build_play_area_settings(World& w) {
    art::ArtLibrary& art = play_area_art();

    // Above the pause menu it is opened from; the layout editor opens above it in turn.
    GameObject& can = w.create("Play_Settings_Can");
    can.add_component<ui::Canvas>().sort_order = kSettingsOrder;
    Transform& root = can.transform();
    auto& menus = can.add_component<match::Playarea_Menus>();
    // The play controller applies the settings at its own start when the scene has one.
    menus.apply_at_start = w.find_object_of_type<match::Playarea>(true) == nullptr;

    // A dialog: the shade covers the play and takes every touch outside the panel.
    GameObject& dialog = w.create("Settings_Panel", &root);
    dialog.add_component<ui::RectTransform>().stretch();
    dialog.add_component<ui::Image>().color = {0, 0, 0, 0.55f};
    // Lifted like the pause menu, clear of the bottom banner.
    GameObject& panel =
        placed(w, "Settings_Box", dialog.transform(), {0.5f, 0.5f}, {1200, 860}, {0, 40});
    if (GameObject* open = named(w, "Pause_Settings_BT")) {
        if (auto* b = open->get_component<ui::Button>()) {
            b->bind([&dialog, &menus] {
                menus.BT_ButtonSound();
                dialog.set_active(true);
            });
        }
    }

    panel.add_component<ui::Image>().color = kPanelColour;
    Transform& p = panel.transform();
    label(w, "Settings_Title_TXT", p, {0, 370}, {1000, 80}, say(w, {"Settings", "Ajustes"}), 60)
        .alignment = ui::TextAnchor::MiddleCenter;

    // The three switches in a row, each icon before its name.
    const struct {
        const char* name;
        Words words;
        float x;
        ui::Image* match::Playarea_Menus::*icon;
        const char* operation;
    } switches[] = {
        {"Sound", {"Sound", "Som"}, -380, &match::Playarea_Menus::Sound, "Playarea_Menus.Sound_BT"},
        {"Music", {"Music", "Música"}, 0, &match::Playarea_Menus::Music, "Playarea_Menus.Music_BT"},
        {"Vibrate",
         {"Vibration", "Vibração"},
         380,
         &match::Playarea_Menus::Vibrate,
         "Playarea_Menus.Vibrate_BT"},
    };
    for (const auto& s : switches) {
        menus.*s.icon = &icon_button(w, s.name, p, {s.x - 120, 250}, 100, menus, s.operation);
        label(w, std::string(s.name) + "_TXT", p, {s.x + 90, 250}, {260, 60}, say(w, s.words));
    }
    menus.Sound_ON = art.icon(art::Icon::SoundOn);
    menus.Sound_OFF = art.icon(art::Icon::SoundOff);
    menus.Music_ON = art.icon(art::Icon::MusicOn);
    menus.Music_OFF = art.icon(art::Icon::MusicOff);
    menus.Vibrate_ON = art.icon(art::Icon::VibrateOn);
    menus.Vibrate_OFF = art.icon(art::Icon::VibrateOff);
    menus.Button_ON_img = art.icon(art::Icon::ButtonOn);
    menus.Button_OFF_img = art.icon(art::Icon::ButtonOff);

    // The sliders, each with its on/off button.
    const struct {
        const char* name;
        Words words;
        float y;
        ui::Slider* match::Playarea_Menus::*slider;
        ui::Image* match::Playarea_Menus::*button;
        const char* button_name;
        const char* set_operation;
        const char* flip_operation;
        void (match::Playarea_Menus::*apply)();
    } rows[] = {
        {"Music_Slider",
         {"Music volume", "Volume da música"},
         110,
         &match::Playarea_Menus::Music_Slider,
         &match::Playarea_Menus::BG_Music_BT,
         "BG_Music_BT",
         "Playarea_Menus.BT_Music_Slider_Value_Set",
         "Playarea_Menus.BT_Music_Button_OnOff",
         &match::Playarea_Menus::BT_Music_Slider_Value_Set},
        {"TapSound_Slider",
         {"Taps", "Toques"},
         10,
         &match::Playarea_Menus::TapSound_Slider,
         &match::Playarea_Menus::Tap_Sound_BT,
         "Tap_Sound_BT",
         "Playarea_Menus.BT_TapSound_Slider_Value_Set",
         "Playarea_Menus.BT_TapSound_Button_OnOff",
         &match::Playarea_Menus::BT_TapSound_Slider_Value_Set},
        {"Game_Sound_Slider",
         {"Game sound", "Som do jogo"},
         -90,
         &match::Playarea_Menus::Game_Sound_Slider,
         &match::Playarea_Menus::GameplaySound_BT,
         "GameplaySound_BT",
         "Playarea_Menus.BT_Sound_Slider_Value_Set",
         "Playarea_Menus.BT_GameSound_Button_OnOff",
         &match::Playarea_Menus::BT_Sound_Slider_Value_Set},
    };
    for (const auto& row : rows) {
        label(w, std::string(row.name) + "_TXT", p, {-340, row.y}, {380, 60}, say(w, row.words),
              40);
        ui::Slider& s = slider(w, row.name, p, {180, row.y});
        menus.*row.slider = &s;
        s.bind([&menus, apply = row.apply](float) { (menus.*apply)(); });
        menus.*row.button =
            &icon_button(w, row.button_name, p, {500, row.y}, 80, menus, row.flip_operation);
    }

    // Layout editor, screenshot, share and close along the bottom.
    menu_button(w, "Control_POS_BT", p, {0.5f, 0.5f}, {-380, -250}, {340, 90},
                say(w, {"Controls", "Controles"}))
        .bind([&dialog, &menus] {
            // The editor wants the whole screen: the settings step aside until it is done.
            dialog.set_active(false);
            menus.Change_Control_Position();
        });
    menu_button(w, "ScreenShot_BT", p, {0.5f, 0.5f}, {0, -250}, {340, 90},
                say(w, {"Screenshot", "Captura"}))
        .bind(menus, "Playarea_Menus.ScreenShot");
    menu_button(w, "Share_BT", p, {0.5f, 0.5f}, {380, -250}, {340, 90},
                say(w, {"Share", "Compartilhar"}))
        .bind(menus, "Playarea_Menus.ShareScreenShot");
    menu_button(w, "Settings_Close_BT", p, {0.5f, 0.5f}, {0, -360}, {300, 80},
                say(w, {"Close", "Fechar"}))
        .bind([&dialog, &menus] {
            menus.BT_ButtonSound();
            dialog.set_active(false);
        });
    dialog.set_active(false);

    // The last screenshot, over the whole screen; a tap puts it away.
    GameObject& shot = w.create("SceenShot_Image", &root);
    shot.add_component<ui::RectTransform>().stretch();
    menus.sceenShotImage = &shot.add_component<ui::Image>();
    shot.add_component<ui::Button>().bind([&shot] { shot.set_active(false); });
    shot.set_active(false);

    menus.Home_Button = w.find("Home_Button");

    build_play_area_layout_editor(w, menus, dialog);
}

}  // namespace manja::scenes
