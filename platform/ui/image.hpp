#pragma once
// A UI picture: a sprite tinted by a colour, optionally filled only in part (health bars, radial
// timers).

#include <memory>

#include "platform/art/image.hpp"
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace manja::ui {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Component {
  public:
    std::shared_ptr<const art::Image> sprite;
    Vec4 color{1, 1, 1, 1};
    FillMethod fill_method = FillMethod::None;
    float fill_amount = 1;  // 0..1, used when a fill method is set
};

}  // namespace manja::ui
