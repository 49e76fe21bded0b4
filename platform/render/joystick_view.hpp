#pragma once
// The on-screen steering stick: a base ring and a knob, drawn on a canvas where its rect
// transform puts it. Every layout hands its place on screen to the input's virtual joystick, so
// a finger (or the mouse) that goes down on it steers; the knob is drawn where the joystick
// says. Switching it off releases and recentres the stick, and so does switching it on again.

#include <memory>

#include "platform/art/image.hpp"
#include "platform/ui/element.hpp"

namespace manja::render {

class JoystickView : public ui::Element {
  public:
    Vec4 base_color{1, 1, 1, 0.85f};
    Vec4 knob_color{1, 1, 1, 0.95f};
    float knob_scale = 0.45f;  // knob diameter as a share of the base's
    // Pictures; the built-in ring and knob when not set.
    std::shared_ptr<const art::Image> base_sprite;
    std::shared_ptr<const art::Image> knob_sprite;

    void on_enable() override;
    void on_disable() override;
    void laid_out(const ui::ElementState& s) override;
    void emit(const ui::ElementState& s, ui::DrawContext& ctx) override;

  private:
    float radius_pixels_ = 0;
};

}  // namespace manja::render
