#pragma once
// Put on the joystick's indicator object (a child of the on-screen stick): while enabled it is
// the indicator whose roll shows the steering angle. Switching the stick off, as the game does
// to recentre it, releases the stick.

#include "platform/core/component.hpp"

namespace manja {

class JoystickIndicator : public Component {
  public:
    void on_enable() override;
    void on_disable() override;
};

}  // namespace manja
