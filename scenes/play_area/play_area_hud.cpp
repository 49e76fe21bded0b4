/*
 * Builds the match screen in two canvases: readouts and the respawn dialog on one, the joystick
 * and buttons on the other, which is sorted above it. Widgets the game has to update are stored as
 * pointers in Player_Camera, so the view must exist first and the widgets must outlive its use of
 * them. Input goes two ways: tap buttons name a registered operation, while the rotate buttons
 * call Player_Camera directly. Captions are set once, in the language chosen when the screen is
 * built.
 */
#include <string>

#include "kite/flying_kite.hpp"
#include "kite/player_camera.hpp"
#include "kite/wind_script.hpp"
#include "platform/core/world.hpp"
#include "platform/input/joystick_indicator.hpp"
#include "platform/input/virtual_joystick.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/joystick_view.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/widgets.hpp"
#include "scenes/play_area/hold_button.hpp"
#include "scenes/play_area/play_area_icons.hpp"
#include "scenes/play_area/play_area_layout.hpp"
#include "scenes/play_area/play_area_parts.hpp"
#include "scenes/play_area/playarea_texts.hpp"
#include "state/pref_keys.hpp"

namespace manja::scenes {

namespace {

// Canvas units on the 1920 x 1080 reference screen.
using widgets::face;
using widgets::label;
using widgets::placed;

const Vec4 kButtonColour{1, 1, 1, 0.9f};
const Vec4 kPanelColour{0.05f, 0.08f, 0.14f, 0.55f};
// Let-out and pull each use one colour for both the indicator and the caption, so the reel's
// symbol matches its row.
const Vec4 kLetOutColour{0.35f, 0.9f, 0.4f, 1};
const Vec4 kPullColour{1, 0.45f, 0.35f, 1};

// A square tap button with an icon, placed from the bottom right corner, so a negative x moves it
// inwards. The operation is a key from the registry and has to belong to the target's class:
// "FlyingKite." keys go with the kite, "Player_Camera." keys with the view.
void button(World& w, const char* name, Transform& parent, Vec2 position, float size,
            ControlIcon icon, Component& target, const char* operation) {
    ui::Button& b = widgets::button(w, name, parent, {1, 0}, {size, size}, position, kPanelColour,
                                    control_icon(ControlIcon::Panel));
    b.bind(target, operation);
    GameObject& mark = w.create("Icon", &b.transform());
    mark.add_component<ui::RectTransform>().stretch({18, 18}, {18, 18});
    // The icon lies over the button, so it is taken out of hit testing and a tap on it reaches the
    // button beneath.
    face(mark, kButtonColour, control_icon(icon)).raycast_target = false;
}

// The reel's block at the top left: what the reel does now (the three indicators share one
// place, one shows at a time) beside the let-out and pull peaks, each with its caption; the
// wind below it.
void build_reel_block(World& w, Transform& p, kite::Player_Camera& view, const PlayareaTexts& t) {
    using A = ui::TextAnchor;
    GameObject& panel = placed(w, "Reel_Panel", p, {0, 1}, {400, 170}, {40, -24});
    face(panel, kPanelColour, control_icon(ControlIcon::Panel)).raycast_target = false;
    Transform& r = panel.transform();

    // The order of these three arrays is the index order of Kite_Speed_Obj: 0 for Dhil, 1 for
    // Khech, 2 for Idle. Reordering one array alone would mix up names, symbols and colours.
    const char* indicators[3] = {"Kite_Speed_Dhil", "Kite_Speed_Khech", "Kite_Speed_Idle"};
    const ControlIcon marks[3] = {ControlIcon::DoubleUp, ControlIcon::DoubleDown,
                                  ControlIcon::Ring};
    const Vec4 colours[3] = {kLetOutColour, kPullColour, {1, 1, 1, 0.9f}};
    for (std::size_t i = 0; i < 3; ++i) {
        GameObject& o = placed(w, indicators[i], r, {0, 0.5f}, {72, 72}, {22, 0});
        face(o, colours[i], control_icon(marks[i])).raycast_target = false;
        // Idle alone starts visible, which fits a reel that hasn't moved yet.
        o.set_active(i == 2);
        view.Kite_Speed_Obj[i] = &o;
    }

    // Each row carries a pointer to the Player_Camera member that will hold its value label. The
    // rows are 56 high and start at -22 and -92, which leaves a gap of 14.
    const struct {
        const char* caption_name;
        std::string_view caption;
        Vec4 colour;
        const char* value_name;
        ui::Text* kite::Player_Camera::*value;
        float y;
    } rows[] = {
        {"SwipeUP_Speed_Caption", t.let_out, kLetOutColour, "SwipeUP_Speed_TXT",
         &kite::Player_Camera::SwipeUP_Speed_TXT, -22},
        {"SwipeDown_Speed_Caption", t.pull, kPullColour, "SwipeDown_Speed_TXT",
         &kite::Player_Camera::SwipeDown_Speed_TXT, -92},
    };
    for (const auto& row : rows) {
        ui::Text& caption =
            label(w, row.caption_name, r, {0, 1}, {170, 56}, {112, row.y}, 30, {}, A::MiddleLeft);
        caption.set_text(row.caption);
        caption.color = row.colour;
        // The dot in row.value binds tighter than .*, so this picks the member named by the row
        // and then stores the label's address in view.
        view.*row.value =
            &label(w, row.value_name, r, {1, 1}, {130, 56}, {-20, row.y}, 48, {}, A::MiddleRight);
    }

    ui::Text& wind_caption =
        label(w, "Wind_Caption", p, {0, 1}, {100, 56}, {40, -206}, 30, {}, A::MiddleLeft);
    wind_caption.set_text(t.wind);
    GameObject& wind = placed(w, "Wind_TXT", p, {0, 1}, {240, 56}, {222, -206});
    auto& wind_text = wind.add_component<ui::Text>();
    wind_text.font_size = 36;
    wind_text.alignment = A::MiddleLeft;
    wind_text.horizontal_overflow = ui::HorizontalOverflow::Overflow;
    GameObject& arrow = w.create("Wind_Arrow", &wind.transform());
    // Turned about its centre, so pointing back it stays clear of the caption.
    auto& arrow_rect = arrow.add_component<ui::RectTransform>();
    // The arrow's centre falls at 222 - 46 = 176, so at 52 wide it covers 150 to 202, between the
    // caption's end at 140 and the wind text's start at 222.
    arrow_rect.place({0, 0.5f}, {52, 52}, {-46, 0});
    arrow_rect.pivot = {0.5f, 0.5f};
    face(arrow, {0.75f, 0.9f, 1, 1}, control_icon(ControlIcon::ArrowRight)).raycast_target = false;
    // Wind_Script sits on the same object as the wind text, and the arrow is that object's child,
    // so the three move together.
    wind.add_component<kite::Wind_Script>().Wind_Arrow = &arrow;
}

}  // namespace

void build_play_area_hud(World& w, kite::Player_Camera& view, kite::FlyingKite& kite) {
    const auto* store = w.services().find<prefs::PrefStore>();
    // The language is read once here. A later change doesn't reach the captions already set until
    // the screen is built again.
    const PlayareaTexts& t = playarea_texts(pref::SELECTED_LANGUAGE.get(store));
    GameObject& play = w.create("Playarea_Can");
    play.add_component<ui::Canvas>();
    Transform& p = play.transform();
    using A = ui::TextAnchor;
    view.Distance_TXT =
        &label(w, "Distance_TXT", p, {0.5f, 1}, {600, 90}, {0, -28}, 72, {}, A::UpperCenter);

    // The cut counter at the top right, its caption under it; the caption is the counter's
    // child so it goes where the layout editor puts the counter.
    ui::Text& cuts =
        label(w, "Total_Cut_Value_TXT", p, {1, 1}, {320, 90}, {-48, -28}, 72, {}, A::UpperRight);
    view.Total_Cut_Value_TXT = &cuts;
    GameObject& cut_caption = w.create("Total_Cut_Caption", &cuts.transform());
    auto& caption_rect = cut_caption.add_component<ui::RectTransform>();
    // Anchored to the counter's bottom right corner with its own top right as pivot, so the
    // caption hangs directly below and ends at the same right edge.
    caption_rect.set_anchors({1, 0}, {1, 0});
    caption_rect.pivot = {1, 1};
    caption_rect.size_delta = {320, 40};
    auto& caption = cut_caption.add_component<ui::Text>(std::string(t.kites_cut));
    caption.font_size = 28;
    caption.alignment = A::MiddleRight;
    caption.horizontal_overflow = ui::HorizontalOverflow::Overflow;
    caption.color = {1, 1, 1, 0.85f};

    build_reel_block(w, p, view, t);

    // Between the string length and the clock, shown during a fight.
    GameObject& bar = placed(w, "HealthBar_Obj", p, {0.5f, 1}, {520, 24}, {0, -126});
    bar.add_component<ui::Image>().color = {0.05f, 0.08f, 0.14f, 0.7f};
    GameObject& fill = w.create("HealthFillBar", &bar.transform());
    fill.add_component<ui::RectTransform>().stretch({4, 4}, {4, 4});
    auto& fill_image = fill.add_component<ui::Image>();
    fill_image.color = {0.3f, 0.9f, 0.35f, 1};
    fill_image.fill_method = ui::FillMethod::Horizontal;
    fill_image.raycast_target = false;
    view.HealthBar_Obj = &bar;
    // The view keeps both: the bar object to show or hide the whole thing, and the fill's Image
    // for the level.
    view.HealthFillBar = &fill_image;
    bar.set_active(false);

    GameObject& dialog = placed(w, "Respawning_Wait_Dialog", p, {0.5f, 0.5f}, {1000, 220}, {0, 0});
    face(dialog, {0.05f, 0.08f, 0.14f, 0.8f}, control_icon(ControlIcon::Panel));
    auto& info = label(w, "Respawning_info_TXT", dialog.transform(), {0.5f, 0.5f}, {960, 200},
                       {0, 0}, 60, {}, A::MiddleCenter);
    view.Respawning_info_TXT = &info;
    view.Respawning_Wait_Dialog = &dialog;
    // Hidden from the start, like the health bar; the view holds the pointers needed to show
    // either.
    dialog.set_active(false);

    GameObject& controls = w.create("Joystic_Can");
    controls.add_component<ui::Canvas>().sort_order = 1;
    Transform& c = controls.transform();
    GameObject& stick = placed(w, "M_Joystic", c, {0, 0}, {330, 330}, {90, 80});
    stick.add_component<render::JoystickView>();
    GameObject& knob = w.create("Joystick_Indicator", &stick.transform());
    knob.add_component<JoystickIndicator>();
    view.M_Joystic = &stick;
    // M_Joystic is the whole stick and joystick is the knob inside it, so the two pointers must
    // not be swapped.
    view.joystick = &knob;
    // Where the stick is before the canvas first lays it out (and in headless runs).
    if (auto* joystick = w.services().find<VirtualJoystick>()) {
        // The service is optional and the step is skipped without it. The stick placed above
        // covers 330 units from (90, 80), so its centre is (255, 245) and its radius 165. If it is
        // moved, check the layout constants too.
        joystick->set_touch_area(layout::kJoystickCentre, layout::kJoystickRadius);
    }

    // Let out and pull on the right; the jerks and steady in a cross beside them.
    button(w, "Dhil_BT", c, {-48, 300}, 170, ControlIcon::DoubleUp, kite, "FlyingKite.BT_TAP_Dhil");
    button(w, "Khech_BT", c, {-48, 100}, 170, ControlIcon::DoubleDown, kite,
           "FlyingKite.BT_TAP_Khech");
    // The cross has Sthir in the middle at (-360, 220) and its neighbours 120 away. With buttons
    // 110 wide that leaves gaps of 10.
    button(w, "UpThumka_BT", c, {-360, 340}, 110, ControlIcon::ArrowUp, kite,
           "FlyingKite.BT_Up_Thumka");
    button(w, "DownThumka_BT", c, {-360, 100}, 110, ControlIcon::ArrowDown, kite,
           "FlyingKite.BT_Down_Thumka");
    button(w, "LeftThumka_BT", c, {-480, 220}, 110, ControlIcon::ArrowLeft, kite,
           "FlyingKite.BT_LeftThumka");
    button(w, "RightThumka_BT", c, {-240, 220}, 110, ControlIcon::ArrowRight, kite,
           "FlyingKite.BT_RightThumka");
    button(w, "Sthir_BT", c, {-360, 220}, 110, ControlIcon::Ring, kite, "FlyingKite.BT_Sthir");
    button(w, "Reset_BT", c, {-48, 520}, 110, ControlIcon::Reset, view,
           "Player_Camera.BT_RESET_Button");

    // The rotate buttons turn the kite while held.
    const struct {
        const char* name;
        ControlIcon icon;
        // The stick ends at 90 + 330 = 420, so the buttons at 460 and 590, each 110 wide, leave
        // gaps of 40 and 20.
        float x;
        void (kite::Player_Camera::*down)();
        void (kite::Player_Camera::*up)();
    } rotates[] = {
        {"RotateLeft_BT", ControlIcon::TurnLeft, 460, &kite::Player_Camera::EVE_Rotate_Left,
         &kite::Player_Camera::EVE_Rotate_Left_STOP},
        {"RotateRight_BT", ControlIcon::TurnRight, 590, &kite::Player_Camera::EVE_Rotate_Right,
         &kite::Player_Camera::EVE_Rotate_Right_STOP},
    };
    for (const auto& r : rotates) {
        GameObject& o = placed(w, r.name, c, {0, 0}, {110, 110}, {r.x, 90});
        face(o, kPanelColour, control_icon(ControlIcon::Panel));
        auto& hold = o.add_component<HoldButton>();
        kite::Player_Camera* target = &view;
        // The callbacks run long after this function has returned, so they copy the view's address
        // and the member pointer. Capturing r by reference would leave them pointing into the
        // local table.
        hold.on_down = [target, f = r.down] { (target->*f)(); };
        // Release has to call the _STOP partner of the press; a mismatched pair in the table would
        // stop the wrong direction.
        hold.on_up = [target, f = r.up] { (target->*f)(); };
        GameObject& mark = w.create("Icon", &o.transform());
        mark.add_component<ui::RectTransform>().stretch({18, 18}, {18, 18});
        face(mark, kButtonColour, control_icon(r.icon)).raycast_target = false;
    }
}

}  // namespace manja::scenes
