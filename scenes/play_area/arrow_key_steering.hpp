#pragma once
// The left and right arrow keys steer the kite as the stick does: held, they push the stick's
// knob fully to that side; let go, it springs back. A finger on the stick wins. The up and down
// keys stay the let-out and pull taps of the kite itself.

#include "platform/core/component.hpp"

namespace manja {
class Input;
}

namespace manja::scenes {

class ArrowKeySteering : public Component {
  public:
    // The stick's radius in pixels, so the knob is drawn at its rim.
    float radius = 110;

    void awake() override;
    void update() override;
    void on_disable() override;

  private:
    void push(int side);

    Input* input_ = nullptr;
    int side_ = 0;  // -1 left, 1 right, 0 the knob left alone
};

}  // namespace manja::scenes
