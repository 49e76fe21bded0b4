#pragma once
// A bird that bobs up and down where it was placed, on real time so pauses do not freeze it.

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace manja::ambience {

class MovingBird : public Component {
  public:
    float horizontalSpeed = 0;
    float verticalSpeed = 1;
    float amplitude = 1;
    Vec3 tempPosition{0};

    // Bound to the let-out and pull buttons; nothing reads the speed they set.
    void BT_Dhil_Down() { horizontalSpeed = 0.1f; }
    void BT_Dhil_UP() { horizontalSpeed = 0; }
    void BT_Khech_Down() { horizontalSpeed = -0.1f; }
    void BT_Khech_UP() { horizontalSpeed = 0; }

    void start() override;
    void fixed_update() override;
};

}  // namespace manja::ambience
