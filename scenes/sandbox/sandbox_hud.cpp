/*
 * Builds the Sandbox's HUD under a given canvas and keeps the string length readout current. The
 * builder runs once, places and fills the widgets, and connects them to the kites: the readout
 * gets the player's kite and its own text, and the slider gets a callback that writes the pace of
 * both kites. After that the readout polls its kite in its update, while the slider acts only when
 * its value changes.
 */
#include "scenes/sandbox/sandbox_hud.hpp"

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/world.hpp"
#include "platform/render/joystick_view.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/widgets.hpp"
#include "scenes/sandbox/sandbox_motion.hpp"
#include "scenes/sandbox/sandbox_textures.hpp"

namespace manja::scenes {
namespace {

using ImagePtr = std::shared_ptr<const art::Image>;
using widgets::rect;

using widgets::face;
using widgets::label_on;

}  // namespace

// Measures from the anchor to the kite's position in a straight line and rounds to whole metres,
// so 56.6 shows as 57. The text is rebuilt only when that number changes. shown_ starts at -1,
// which no distance can equal, so the first measurement is written even when it is 0.
void SandboxStringLength::update() {
    if (!kite || !label) return;
    const int metres = int(std::lround(glm::distance(kite->anchor, kite->transform().position())));
    if (metres == shown_) return;
    shown_ = metres;
    label->set_text(std::to_string(metres) + "<size=34><color=#FFE082> MTR</color></size>");
}

// Without a canvas nothing is built. The status label, the drop button and either kite may be null
// too: their part is then skipped or does nothing.
void build_sandbox_hud(World& w, const SandboxHudParts& p) {
    if (!p.canvas) return;
    p.canvas->add_component<ui::Canvas>();
    Transform* root = &p.canvas->transform();
    // The pictures are held by shared pointers, so a face that keeps one does not depend on these
    // locals.
    const ImagePtr round = std::make_shared<const art::Image>(sandbox_rounded(96, 96, 24, false));
    const ImagePtr glass = std::make_shared<const art::Image>(sandbox_rounded(380, 75, 16, false));
    const ImagePtr button = std::make_shared<const art::Image>(sandbox_rounded(128, 64, 30, true));
    const ImagePtr pill = std::make_shared<const art::Image>(sandbox_rounded(280, 20, 9.5f, false));

    // Title and status, on a dark glass panel.
    GameObject& info = w.create("HUD_Panel", root);
    rect(info, {0, 1}, {760, 150}, {36, -36});
    face(info, {0.05f, 0.08f, 0.14f, 0.55f}, glass);
    GameObject& title = w.create("HUD_Title", &info.transform());
    rect(title, {0, 1}, {700, 70}, {28, -14});
    label_on(title,
             "<color=#FFD54A>Manja</color> <size=34>Sandbox <color=#9be7ff>• pench practice</color>"
             "</size>",
             52, ui::TextAnchor::UpperLeft);
    if (p.status_label) {
        // The status line stays where the scene put it (on the canvas), over the panel.
        rect(*p.status_label, {0, 1}, {700, 50}, {66, -124});
        p.status_label->transform().set_as_last_sibling();  // drawn over the panel
        label_on(*p.status_label, "", 32, ui::TextAnchor::UpperLeft, {0.88f, 0.93f, 1, 1});
    }

    // The string's length, big, top right.
    GameObject& length = w.create("HUD_Length", root);
    rect(length, {1, 1}, {460, 110}, {-48, -40});
    auto& length_text = label_on(length, "0", 84, ui::TextAnchor::UpperRight);
    auto& measure = length.add_component<SandboxStringLength>();
    measure.kite = p.kite;
    measure.label = &length_text;

    // The steering stick.
    GameObject& stick = w.create("Joystick", root);
    rect(stick, {0, 0}, {330, 330}, {90, 80}).pivot = {0, 0};
    stick.add_component<render::JoystickView>();

    // Wind strength: how hard the gusts push both kites.
    GameObject& wind = w.create("Wind_SLD", root);
    rect(wind, {0.5f, 0}, {560, 40}, {0, 92});
    face(wind, {0.05f, 0.08f, 0.14f, 0.6f}, pill);
    auto& slider = widgets::slider(w, wind, {0.35f, 0.78f, 1.0f, 0.9f}, pill);
    // The fill lies over the track, so it is taken out of pointer hits and leaves them to the
    // slider.
    slider.fill_rect->get_component<ui::Image>()->raycast_target = false;
    GameObject& handle = w.create("Handle", &wind.transform());
    auto& handle_rt = rect(handle, {0, 0.5f}, {64, 64}, {0, 0});
    handle_rt.pivot = {0.5f, 0.5f};
    face(handle, {1, 1, 1, 1}, round);
    slider.handle_rect = &handle_rt;
    // Set silently and before the callback is bound, so the kites keep the paces they were built
    // with until the slider is first moved.
    slider.set_value_without_notify(0.5f);
    // The pointers are copied into locals because the callback outlives this call and must not
    // refer to p. The kites have to live as long as the slider can fire.
    SandboxKite* kite = p.kite;
    SandboxKite* rival = p.rival;
    // Maps the slider to a pace: 0 gives 0.3, so the kites never quite stop, 0.5 gives 1.1 and 1
    // gives 1.9.
    slider.bind([kite, rival](float v) {
        for (SandboxKite* k : {kite, rival}) {
            if (k) k->pace = 0.3f + 1.6f * v;
        }
    });
    GameObject& wind_label = w.create("Wind_TXT", &wind.transform());
    rect(wind_label, {0.5f, 1}, {560, 50}, {0, 44}).pivot = {0.5f, 0};
    label_on(wind_label, "WIND", 30, ui::TextAnchor::LowerCenter, {1, 1, 1, 0.9f});

    // The drop button, with its caption.
    if (p.drop_button) {
        rect(*p.drop_button, {1, 0}, {340, 120}, {-64, 76});
        face(*p.drop_button, {0.98f, 0.55f, 0.18f, 1}, button);
        GameObject& caption = w.create("Drop_TXT", &p.drop_button->transform());
        // The caption stretches over its parent, so it follows the button if the button's size
        // changes.
        caption.add_component<ui::RectTransform>().stretch();
        label_on(caption, "DROP <size=30>CRATE</size>", 44, ui::TextAnchor::MiddleCenter);
    }
}

}  // namespace manja::scenes
