#pragma once
// A UI picture: a sprite tinted by a colour, optionally filled only in part (health bars, radial
// timers). Without a sprite it is a plain coloured rect.

#include <memory>

#include "platform/art/image.hpp"
#include "platform/ui/fill_geometry.hpp"
#include "platform/ui/graphic.hpp"

namespace manja::ui {

class Image : public Graphic {
  public:
    std::shared_ptr<const art::Image> sprite;
    FillMethod fill_method = FillMethod::None;
    float fill_amount = 1;  // 0..1, used when a fill method is set
    FillOrigin fill_origin = FillOrigin::Default;
    bool fill_clockwise = true;  // radial fills

    // The picture drawn now: the look's (pressed, disabled) or the sprite.
    const art::Image* shown_sprite() const {
        return look_sprite() ? look_sprite().get() : sprite.get();
    }

    void emit(const ElementState& s, DrawContext& ctx) override;
};

}  // namespace manja::ui
