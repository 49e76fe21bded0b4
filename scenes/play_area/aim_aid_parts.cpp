/*
 * Builds the objects the aiming aid draws with and hands them to its AimAid, which from then on
 * shows, places and hides them in its late_update. The aid sits on the canvas object itself, so
 * hiding the widgets does not stop its updates. The ring, arrows and cue are canvas widgets, while
 * the glows are lines in the world.
 */
#include "scenes/play_area/aim_aid_parts.hpp"

#include <string>

#include "kite/player_camera.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scenes/play_area/aim_aid.hpp"
#include "scenes/play_area/arrow_key_steering.hpp"
#include "scenes/play_area/play_area_icons.hpp"
#include "scenes/play_area/play_area_layout.hpp"

namespace manja::scenes {

namespace {

// Canvas units on the 1920 x 1080 reference screen.
constexpr float kRingSize = 96;
// At scale 1 a turned arrow reaches at most about 59 pixels from its centre (half of 84 times the
// root of 2), within the aid's inset of 70.
constexpr float kArrowSize = 84;
constexpr float kCueSize = 120;
const Vec4 kArrowColour{1, 0.92f, 0.55f, 0.9f};

// The centred pivot puts the widget's middle on the projected point and lets an arrow turn in
// place. It starts inactive until the aid has a place for it.
ui::RectTransform& free_rect(World& w, const std::string& name, Transform& parent, float size) {
    GameObject& o = w.create(name, &parent);
    auto& r = o.add_component<ui::RectTransform>();
    r.place({0, 0}, {size, size});
    r.pivot = {0.5f, 0.5f};
    o.set_active(false);
    return r;
}

}  // namespace

void build_aim_aid(World& w, kite::Player_Camera& view) {
    GameObject& can = w.create("Aim_Can");
    auto& canvas = can.add_component<ui::Canvas>();
    auto& aid = can.add_component<AimAid>();
    aid.canvas = &canvas;
    // Looked up once, here; while it is null the aid hides everything.
    aid.eye = view.game_object().get_component_in_children<render::Camera>();

    ui::RectTransform& ring = free_rect(w, "Aim_Marker", can.transform(), kRingSize);
    auto& look = ring.game_object().add_component<ui::Image>();
    look.sprite = control_icon(ControlIcon::Ring);
    look.raycast_target = false;
    aid.marker = &ring;
    aid.marker_look = &look;

    for (std::size_t i = 0; i < AimAid::kMostKites; ++i) {
        const std::string n = std::to_string(i + 1);
        ui::RectTransform& arrow = free_rect(w, "Aim_Arrow_" + n, can.transform(), kArrowSize);
        auto& img = arrow.game_object().add_component<ui::Image>();
        img.sprite = control_icon(ControlIcon::ArrowUp);
        img.color = kArrowColour;
        img.raycast_target = false;
        aid.arrows[i] = &arrow;

        // Has no canvas parent, because the aid sets its ends in world positions.
        GameObject& glow = w.create("Aim_Glow_" + n);
        aid.glows[i] = &glow.add_component<render::LineRenderer>();
        glow.set_active(false);
    }

    ui::RectTransform& cue = free_rect(w, "Aim_Fight_Cue", can.transform(), kCueSize);
    auto& cue_look = cue.game_object().add_component<ui::Image>();
    cue_look.sprite = control_icon(ControlIcon::DoubleUp);
    cue_look.color = {0.45f, 1, 0.45f, 0.95f};
    cue_look.raycast_target = false;
    aid.fight_cue = &cue;

    GameObject& keys = w.create("Arrow_Key_Steering");
    keys.add_component<ArrowKeySteering>().radius = layout::kJoystickRadius;
}

}  // namespace manja::scenes
