#pragma once
// Something drawn: a colour with alpha and whether touches stop on it. A control (button,
// toggle, ...) that uses a graphic for its looks tints it, or swaps its picture, through
// set_look().

#include <memory>

#include "platform/art/image.hpp"
#include "platform/ui/element.hpp"

namespace manja::ui {

class Graphic : public Element {
  public:
    Vec4 color{1, 1, 1, 1};
    bool raycast_target = true;

    void set_look(Vec4 tint, std::shared_ptr<const art::Image> sprite) {
        look_tint_ = tint;
        if (look_sprite_ != sprite) look_sprite_ = std::move(sprite);
    }
    Vec4 look_tint() const { return look_tint_; }
    const std::shared_ptr<const art::Image>& look_sprite() const { return look_sprite_; }

  protected:
    // `base` tinted by the look and faded by the groups above.
    Vec4 shade(Vec4 base, const ElementState& s) const {
        Vec4 c = base * look_tint_;
        c.a *= s.alpha;
        return c;
    }

  private:
    Vec4 look_tint_{1, 1, 1, 1};
    std::shared_ptr<const art::Image> look_sprite_;
};

}  // namespace manja::ui
