// The play-scene controller's canvases, laid out on the 1920 x 1080 reference screen.
#include "scenes/play_area/playarea_canvases.hpp"

#include <string>
#include <string_view>

#include "match/play_kind.hpp"
#include "match/playarea.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/widgets.hpp"
#include "scenes/play_area/play_area_icons.hpp"
#include "scenes/play_area/playarea_labels.hpp"
#include "scenes/play_area/playarea_texts.hpp"
#include "scenes/play_area/scene_lookup.hpp"
#include "state/pref_keys.hpp"

namespace manja::scenes {

using match::Playarea;
using A = ui::TextAnchor;
using Kind = PlayareaLabels::Kind;

namespace {

// Creates the controller object with its label component, then builds the in-play widgets and the
// hidden dialogs and stores pointers to them in the controller's fields. A local Builder carries
// the world, the controller, the labels and the current panel, so each dialog is written as one
// dialog call followed by its contents. Most buttons reach the controller through a registered
// operation name, while a few run a small lambda that hides their dialog. Live values are not
// written here: their texts are handed to PlayareaLabels with a kind. The canvases looked up by
// name must already exist.
const Vec4 kPanel{0.05f, 0.08f, 0.14f, 0.88f};
const Vec4 kShade{0, 0, 0, 0.55f};
const Vec4 kButton{0.95f, 0.62f, 0.12f, 1};
const Vec4 kGold{1, 0.85f, 0.3f, 1};
// Dialogs sit a little above the middle, clear of the bottom banner that the end panels and
// the pause menu show (150 units high on the reference screen).
constexpr float kPanelLift = 40;

class Builder {
  public:
    Builder(World& w, Playarea& pa, PlayareaLabels& labels) : w_(w), pa_(pa), labels_(labels) {}

    GameObject& placed(std::string name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos) {
        return widgets::placed(w_, std::move(name), parent, anchor, size, pos);
    }

    // A full-screen canvas over the play with a shade and a centred panel; hidden.
    GameObject& dialog(const char* name, int order, Vec2 panel_size, std::string_view title) {
        GameObject& can = w_.create(name);
        // The order sets which dialog lies over another: tutorial 14, level info 15, the two end
        // panels 16, reward 18, rate prompt and kite offer 19, pause 20. The reward therefore
        // covers a completed level, and the pause menu covers them all.
        can.add_component<ui::Canvas>().sort_order = order;
        widgets::face(widgets::filled(w_, "Shade", can.transform()), kShade);
        GameObject& panel =
            placed("Panel", can.transform(), {0.5f, 0.5f}, panel_size, {0, kPanelLift});
        panel.add_component<ui::Image>().color = kPanel;
        if (!title.empty()) {
            text(std::string(name) + "_Title", panel.transform(), {0.5f, 1},
                 {panel_size.x - 40, 110}, {0, -30}, 76, A::MiddleCenter, title)
                .color = kGold;
        }
        // From here on label, stat, panel_button and panel work on this dialog, until the next
        // dialog call replaces it. Finish one dialog's contents before starting another, and do
        // not use those helpers before the first, while panel_ is still null.
        panel_ = &panel.transform();
        can.set_active(false);
        return can;
    }

    ui::Text& text(std::string name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos,
                   float font, A align, std::string_view value = {}) {
        return widgets::text(w_, std::move(name), parent, anchor, size, pos, font, align, value);
    }

    // A label of the current panel that follows a live value.
    ui::Text& label(std::string name, Vec2 pos, float font, Kind kind) {
        ui::Text& t =
            text(std::move(name), *panel_, {0.5f, 0.5f}, {900, 90}, pos, font, A::MiddleCenter);
        labels_.add(t, kind);
        return t;
    }

    // A captioned line of the current panel: caption on the left, live value on the right.
    void stat(std::string_view caption, std::string name, float y, Kind kind) {
        // The name is still needed here to form the caption's name, so it may only be moved into
        // the second text. The 420-wide boxes centred at -230 and 230 end at -20 and 20, which
        // leaves a 40-unit gap between caption and value.
        text(name + "_Caption", *panel_, {0.5f, 0.5f}, {420, 80}, {-230, y}, 46, A::MiddleRight,
             caption);
        ui::Text& t =
            text(std::move(name), *panel_, {0.5f, 0.5f}, {420, 80}, {230, y}, 52, A::MiddleLeft);
        labels_.add(t, kind);
    }

    ui::Button& button(std::string name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos,
                       std::string_view caption, const char* operation) {
        // The name is copied, not moved, because the caption's name is built from it below.
        ui::Button& b = widgets::button(w_, name, parent, anchor, size, pos, kButton);
        // A null operation leaves the button unbound, for the caller or another builder to bind.
        // Otherwise the string is one of the keys from register_playarea_bindings.
        if (operation) b.bind(pa_, operation);
        text(name + "_TXT", b.transform(), {0.5f, 0.5f}, size, {0, 0}, 44, A::MiddleCenter, caption)
            .raycast_target = false;
        return b;
    }
    ui::Button& panel_button(std::string name, Vec2 pos, std::string_view caption,
                             const char* operation, Vec2 size = {340, 110}) {
        return button(std::move(name), *panel_, {0.5f, 0.5f}, size, pos, caption, operation);
    }

    Transform& panel() { return *panel_; }

  private:
    World& w_;
    Playarea& pa_;
    PlayareaLabels& labels_;
    Transform* panel_ = nullptr;
};

// A button that a game state can switch off looks it: grey, its caption faded, instead of
// the usual orange with a darker tint.
class GreyWhenDisabled : public Component {
  public:
    ui::Button* button = nullptr;
    ui::Text* caption = nullptr;

    void update() override {
        // shown_ holds the last state applied, so the caption's alpha is written only when
        // interactable flips. It starts true, so a button that is already disabled gets its faded
        // caption on the first update. With either pointer unset nothing happens.
        if (!button || !caption || button->interactable == shown_) return;
        shown_ = button->interactable;
        caption->color.w = shown_ ? 1.0f : 0.5f;
    }

  private:
    bool shown_ = true;
};

void grey_when_disabled(ui::Button& b, ui::Text& caption) {
    // The image turns white and the orange moves into the normal tint, so the base colour no
    // longer colours the disabled grey. Pressed is 78 percent of each orange channel, for example
    // red 0.95 * 0.78 = 0.741, with alpha kept at 1.
    if (auto* look = b.get_component<ui::Image>()) look->color = {1, 1, 1, 1};
    b.colors.normal = kButton;
    b.colors.pressed = {kButton.x * 0.78f, kButton.y * 0.78f, kButton.z * 0.78f, 1};
    b.colors.disabled = {0.42f, 0.44f, 0.48f, 0.9f};
    auto& grey = b.game_object().add_component<GreyWhenDisabled>();
    grey.button = &b;
    grey.caption = &caption;
}

void hide_on_click(ui::Button& b, GameObject& target) {
    // The lambda outlives this call, so it keeps a copy of the pointer; the target must live as
    // long as the button can be pressed.
    GameObject* t = &target;
    b.bind([t] { t->set_active(false); });
}

}  // namespace

match::Playarea& build_playarea_controller(World& w) {
    const auto* store = w.services().find<prefs::PrefStore>();
    const PlayareaTexts& t = playarea_texts(pref::SELECTED_LANGUAGE.get(store));
    // Without a preference store the scene is laid out as quick mode.
    const match::PlayKind kind = store ? match::play_kind(*store) : match::PlayKind::QuickMode;

    GameObject& controller = w.create("Playarea");
    auto& pa = controller.add_component<Playarea>();
    // The labels sit on the controller's object and not on a dialog, so hiding a dialog does not
    // hide the component that refreshes them.
    auto& labels = controller.add_component<PlayareaLabels>();
    Builder b(w, pa, labels);

    // These objects come from earlier builders, so this function has to run after them. If
    // Playarea_Can is not found, the whole in-play block below is skipped, and the pause button,
    // clock, level number, lives and tips are not created.
    pa.Playarea_Can = named(w, "Playarea_Can");
    pa.Joystic_Can = named(w, "Joystic_Can");
    pa.Respawning_Wait_Dialog = named(w, "Respawning_Wait_Dialog");
    if (GameObject* info = named(w, "Respawning_info_TXT")) {
        pa.Respawning_info_TXT = info->get_component<ui::Text>();
    }

    // In play: the pause button at the top right; under the string length in the middle the
    // clock, the level number and the lives, then one tip.
    if (pa.Playarea_Can) {
        Transform& p = pa.Playarea_Can->transform();
        GameObject& pause = b.placed("Pause_BT", p, {1, 1}, {120, 120}, {-80, -190});
        auto& pause_look = pause.add_component<ui::Image>();
        pause_look.sprite = control_icon(ControlIcon::Panel);
        pause_look.color = {0.05f, 0.08f, 0.14f, 0.55f};
        pause.add_component<ui::Button>().bind(pa, "Playarea.BT_Pause");
        b.text("Pause_BT_TXT", pause.transform(), {0.5f, 0.5f}, {120, 120}, {0, 0}, 60,
               A::MiddleCenter, "II")
            .raycast_target = false;

        GameObject& timer = b.placed("Timer_Obj_For_LVL", p, {0.5f, 1}, {240, 80}, {0, -160});
        timer.add_component<ui::Image>().color = kShade;
        pa.Timer_TXT = &b.text("Timer_TXT", timer.transform(), {0.5f, 0.5f}, {240, 80}, {0, 0}, 60,
                               A::MiddleCenter, "00:00");
        timer.set_active(false);
        pa.Timer_Obj_For_LVL = &timer;

        GameObject& level = b.placed("Level_NO_For_LVL", p, {0.5f, 1}, {420, 48}, {0, -248});
        labels.add(b.text("LVL_NO_TXT", level.transform(), {0.5f, 0.5f}, {420, 48}, {0, 0}, 36,
                          A::MiddleCenter),
                   Kind::LevelTitle);
        level.set_active(false);
        pa.Level_NO_For_LVL = &level;

        // The kites left as icons, then the same in words, in one centred row.
        GameObject& lives = b.placed("KiteLife_Obj_For_LVL", p, {0.5f, 1}, {540, 52}, {0, -300});
        // Icons are stored left to right, so KiteLife[0] is the leftmost. They start at 0, 48 and
        // 96 and are 40 wide, so the last ends at 136; the text starts at 160 and its 380 units
        // fill the row up to 540.
        for (int j = 0; j < 3; ++j) {
            GameObject& icon = b.placed("KiteLife_" + std::to_string(j + 1), lives.transform(),
                                        {0, 0.5f}, {40, 52}, {48.0f * static_cast<float>(j), 0});
            auto& img = icon.add_component<ui::Image>();
            img.raycast_target = false;
            pa.KiteLife.push_back(&img);
        }
        pa.Kite_Life_TXT = &b.text("Kite_Life_TXT", lives.transform(), {0, 0.5f}, {380, 52},
                                   {160, 0}, 34, A::MiddleLeft);
        lives.set_active(false);
        pa.KiteLife_Obj_For_LVL = &lives;

        // The tip goes under whatever the play kind shows in the middle (the matches' clock).
        const bool clocked =
            kind == match::PlayKind::OfflineRoom || kind == match::PlayKind::OnlineMatch;
        // Each value lies just below the last row above it. In levels mode the lives start at -300
        // and are 52 high, so they end at -352 and the tip goes to -370. In a match the clock ends
        // at -160 - 80 = -240, giving -256. Otherwise the tip takes the clock's own place at -160.
        // Moving or resizing a row means changing these numbers too.
        const float tip_y = kind == match::PlayKind::LevelsMode ? -370 : clocked ? -256 : -160;
        // The three tips share one position, so showing two at once would print them over each
        // other. The language's tips table needs at least three entries.
        for (int j = 0; j < 3; ++j) {
            GameObject& tip = b.placed("QuickMode_LVL_Obj_" + std::to_string(j + 1), p, {0.5f, 1},
                                       {1000, 60}, {0, tip_y});
            b.text("QuickMode_LVL_TXT_" + std::to_string(j + 1), tip.transform(), {0.5f, 0.5f},
                   {1000, 60}, {0, 0}, 38, A::MiddleCenter, t.tips[j])
                .color = {1, 1, 1, 0.9f};
            tip.set_active(false);
            pa.QuickMode_LVL_Obj.push_back(&tip);
        }
    }
    pa.KiteLife_ON = control_icon(ControlIcon::Kite);
    pa.KiteLife_Off = control_icon(ControlIcon::KiteOutline);

    // Pause menu.
    // Pause menu; the settings builder wires its settings button.
    pa.Pause_Can = &b.dialog("Pause_Can", 20, {760, 860}, t.paused);
    // Rows are 130 apart and 110 high, which leaves 20 units between buttons; a sixth row would
    // not fit in the 860-high panel at this spacing.
    b.panel_button("Resume_BT", {0, 220}, t.resume, "Playarea.BT_Resume", {460, 110});
    b.panel_button("Pause_Settings_BT", {0, 90}, t.settings, nullptr, {460, 110});
    b.panel_button("Pause_Restart_BT", {0, -40}, t.restart, "Playarea.BT_Restart", {460, 110});
    b.panel_button("Pause_LevelSelect_BT", {0, -170}, t.level_select,
                   "Playarea.BT_Home_LevelSelect_Screen", {460, 110});
    b.panel_button("Pause_Home_BT", {0, -300}, t.home, "Playarea.BT_Home", {460, 110});

    // Level info: the objective, the clock and the lives.
    pa.Info_Can = &b.dialog("Info_Can", 15, {1000, 760}, t.objective);
    b.label("Info_LVL_NO_TXT", {0, 190}, 56, Kind::LevelTitle);
    b.label("Kite_Target_Info", {0, 90}, 64, Kind::KiteTarget);
    b.label("Time_Target_Info", {0, -20}, 64, Kind::TimeTarget);
    for (int j = 0; j < 3; ++j) {
        GameObject& icon = b.placed("KiteLife_Info_" + std::to_string(j + 1), b.panel(),
                                    {0.5f, 0.5f}, {72, 72}, {-90 + 90 * j, -140});
        auto& img = icon.add_component<ui::Image>();
        img.raycast_target = false;
        pa.KiteLife_Info_Dialog.push_back(&img);
    }
    b.panel_button("Info_OK_BT", {0, -280}, t.ok, "Playarea.BT_Info_Dialog_OK");

    // Level complete.
    pa.LVL_Complete_Can = &b.dialog("LVL_Complete_Can", 16, {1100, 820}, t.level_complete);
    b.label("Complete_LVL_NO_TXT", {0, 225}, 52, Kind::LevelTitle);
    b.stat(t.kites_cut, "KiteCut_TXT", 130, Kind::KiteCut);
    b.stat(t.time_taken, "TotalTime_TXT", 40, Kind::TotalTime);
    b.stat(t.coins_earned, "EarnCoin_TXT", -50, Kind::EarnCoin);
    b.panel_button("Complete_Home_BT", {-360, -280}, t.home, "Playarea.BT_Home", {300, 110});
    b.panel_button("Complete_Restart_BT", {0, -280}, t.restart, "Playarea.BT_Restart", {300, 110});
    b.panel_button("Next_BT", {360, -280}, t.next, "Playarea.BT_Next", {300, 110});

    // The end board of every play kind.
    pa.LVL_Failed_Can_QuickMode =
        &b.dialog("LVL_Failed_Can_QuickMode", 16, {1100, 860}, t.game_over);
    // One board serves all play kinds because the label adapts: KiteCut shows the count alone in
    // quick mode and count/target otherwise.
    b.stat(t.kites_cut, "Failed_KiteCut_TXT", 170, Kind::KiteCut);
    b.stat(t.coins_earned, "Failed_EarnCoin_TXT", 80, Kind::EarnCoin);
    b.stat(t.best, "HighScore_TXT", -10, Kind::HighScore);
    pa.LVL_Fail_WatchVideo_BT = &b.panel_button("LVL_Fail_WatchVideo_BT", {0, -140}, t.revive,
                                                "Playarea.BT_WatchVideo_To_Life", {900, 110});
    // The helper returns only the button, so its caption is fetched by the name the helper gave
    // it, the button's name plus "_TXT". Renaming the button without changing this string would
    // leave it with its usual look when disabled.
    if (GameObject* caption = named(w, "LVL_Fail_WatchVideo_BT_TXT")) {
        if (auto* text = caption->get_component<ui::Text>()) {
            grey_when_disabled(*pa.LVL_Fail_WatchVideo_BT, *text);
        }
    }
    b.panel_button("Failed_Home_BT", {-220, -300}, t.home, "Playarea.BT_Home", {360, 110});
    b.panel_button("Failed_Restart_BT", {220, -300}, t.restart, "Playarea.BT_Restart", {360, 110});

    // The reward shown over a completed level.
    pa.Reward_Collect_Can = &b.dialog("Reward_Collect_Can", 18, {800, 460}, t.reward);
    {
        GameObject* can = pa.Reward_Collect_Can;
        ui::Button& collect = b.panel_button("Reward_Collect_BT", {0, -100}, t.collect, nullptr);
        // The press comes after this function has returned, so the lambda copies plain pointers
        // and refers to no local variable, not even the Builder.
        Playarea* c = &pa;
        collect.bind([c, can] {
            c->Reward_Collect_Sound();
            can->set_active(false);
        });
    }

    // The rate prompt after every third completed level.
    pa.RateUS_Can = &b.dialog("RateUS_Can", 19, {1000, 480}, t.rate_question);
    {
        GameObject* can = pa.RateUS_Can;
        ui::Button& rate = b.panel_button("RateUS_Rate_BT", {-220, -100}, t.rate_now, nullptr);
        // The store is looked up at the press, not while building. If there is none, the prompt
        // still closes and nothing is recorded. Only this button sets RATE_CLICK; the later button
        // just hides the prompt, so the preference stays as it was.
        rate.bind([&w, can] {
            if (auto* s = w.services().find<prefs::PrefStore>()) pref::RATE_CLICK.set(*s, 1);
            can->set_active(false);
        });
        hide_on_click(b.panel_button("RateUS_Later_BT", {220, -100}, t.later, nullptr), *can);
    }

    // The offer of new kites.
    pa.KitePurchase_Can = &b.dialog("KitePurchase_Can", 19, {1000, 460}, t.new_kites);
    hide_on_click(b.panel_button("KitePurchase_Close_BT", {0, -100}, t.shop_later, nullptr),
                  *pa.KitePurchase_Can);

    // First play ever: how the controls work.
    pa.Tutorial_Obj = &b.dialog("Tutorial_Obj", 14, {1300, 460}, {});
    // This dialog was given an empty title, so no title object exists and the text can use the
    // upper part of the panel. Wrapping keeps the long sentence within 1220 units, 40 short of the
    // panel's edge on each side.
    b.text("Tutorial_TXT", b.panel(), {0.5f, 0.5f}, {1220, 260}, {0, 60}, 48, A::MiddleCenter,
           t.tutorial)
        .horizontal_overflow = ui::HorizontalOverflow::Wrap;
    b.panel_button("Tutorial_Close_BT", {0, -150}, t.got_it, "Playarea.BT_Tutorial_Close");

    // The camera that circles the player at the end; the ambience gives it its motion.
    GameObject& cam = w.create("Gameover_Camera_Obj");
    cam.transform().set_position({0, 2, -12});
    cam.add_component<render::Camera>().depth = 1;
    cam.set_active(false);
    pa.Gameover_Camera_Obj = &cam;

    return pa;
}

}  // namespace manja::scenes
