/*
 * Links a drawn ring and knob to the virtual joystick of the input service. laid_out() turns the
 * element's rect into a touch circle in screen pixels and keeps the radius, and emit() uses that
 * radius to tell whether the knob can be moved off centre. Enabling recentres the stick, and
 * disabling also removes its touch area.
 */
#include "platform/render/joystick_view.hpp"

#include <algorithm>

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/render/builtin_textures.hpp"
#include "platform/ui/quad_builder.hpp"

namespace manja::render {
namespace {

// Built on the first call and then shared by the views that set no picture of their own.
const std::shared_ptr<const art::Image>& default_base() {
    static const auto img = std::make_shared<const art::Image>(make_joystick_base(256));
    return img;
}
const std::shared_ptr<const art::Image>& default_knob() {
    static const auto img = std::make_shared<const art::Image>(make_joystick_knob(128));
    return img;
}

// Null when the world has no input service; the callers then skip the joystick, and the view still
// draws.
VirtualJoystick* stick(const Component& c) {
    Input* input = c.world().services().find<Input>();
    return input ? &input->joystick() : nullptr;
}

}  // namespace

void JoystickView::on_enable() {
    if (auto* j = stick(*this)) j->recentre();
}

void JoystickView::on_disable() {
    if (auto* j = stick(*this)) {
        j->clear_touch_area();
        j->recentre();
    }
}

void JoystickView::laid_out(const ui::ElementState& s) {
    // The stick is round: its radius is half the shorter side of its rect on screen.
    const Vec2 centre = s.to_screen.apply(s.rect.center());
    // The sides are transformed as vectors, so the element's position drops out and its scale
    // counts. Sides of 200 and 120 pixels give a radius of 60.
    const Vec2 ex = s.to_screen.apply_vector({s.rect.size.x, 0});
    const Vec2 ey = s.to_screen.apply_vector({0, s.rect.size.y});
    radius_pixels_ = 0.5f * std::min(glm::length(ex), glm::length(ey));
    if (auto* j = stick(*this)) {
        // A rect without area withdraws the touch circle, so that an earlier layout's circle does
        // not stay active.
        if (radius_pixels_ > 0) {
            j->set_touch_area(centre, radius_pixels_);
        } else {
            j->clear_touch_area();
        }
    }
}

void JoystickView::emit(const ui::ElementState& s, ui::DrawContext& ctx) {
    const auto& base = base_sprite ? base_sprite : default_base();
    const auto& knob = knob_sprite ? knob_sprite : default_knob();
    const float side = std::min(s.rect.size.x, s.rect.size.y);
    const Vec2 c = s.rect.center();
    Vec4 bc = base_color;
    bc.a *= s.alpha;
    ui::push_rect(ctx.list, s, {c - Vec2(side * 0.5f), Vec2(side)}, {}, base.get(), bc);

    // The knob offset is in screen pixels; the element's space is canvas units.
    Vec2 offset{0};
    const float k = side * knob_scale;
    // Without an input service, or before a layout has given a radius, the offset stays zero and
    // the knob sits in the middle.
    if (auto* j = stick(*this); j && radius_pixels_ > 0) {
        // Full deflection puts the knob against the rim, not half over it.
        const float reach = 1 - knob_scale * 0.5f;
        offset = s.to_screen.invert_vector(j->knob_offset() * reach);
    }
    Vec4 kc = knob_color;
    kc.a *= s.alpha;
    ui::push_rect(ctx.list, s, {c + offset - Vec2(k * 0.5f), Vec2(k)}, {}, knob.get(), kc);
}

}  // namespace manja::render
