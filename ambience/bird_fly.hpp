#pragma once
// A bird or plane that flies forward and turns round at the ends of its lane, so it crosses the
// sky back and forth. A "Tukkal" flyer that has climbed too high drops back to a low height.

#include "platform/core/component.hpp"

namespace manja::ambience {

class BirdFly : public Component {
  public:
    float speed = 4;
    bool Tukkal = false;
    bool NEW_Plane = false;

    void update() override;
};

}  // namespace manja::ambience
