#pragma once
// Scrolls the level panel so the current level ("LVL_NO") comes into view when the panel opens.

#include <array>

#include "platform/core/component.hpp"

namespace manja::ui {
class RectTransform;
}

namespace manja::ambience {

class AutoScrolling : public Component {
  public:
    // Left offset of the panel that shows level 1..15.
    static constexpr std::array<float, 15> kLevelOffsets = {0,     -65,   -625,  -1185, -1745,
                                                            -2305, -2865, -3425, -3985, -4545,
                                                            -5105, -5665, -6225, -6785, -6900};

    ui::RectTransform* Level_Panel = nullptr;
    float Scrolling_Value = 1200;
    bool lft_riht = false;
    bool isnextpress = false;

    // The left offset for a level number; 0 outside 1..15.
    static float target_for(int level);
    bool scrolling() const { return scrolling_; }
    float target() const { return target_; }

    void start() override;
    void update() override;

  private:
    float target_ = 0;
    bool scrolling_ = false;
};

}  // namespace manja::ambience
