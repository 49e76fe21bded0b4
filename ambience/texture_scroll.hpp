#pragma once
// Scrolls the main texture of its mesh with game time: sideways (arrows) or upwards.

#include "platform/core/component.hpp"

namespace manja::ambience {

class ArrowOffSet : public Component {
  public:
    float scrollSpeed = 0.5f;
    void update() override;
};

class NewBehaviourScript : public Component {
  public:
    float scrollSpeed = 0.01f;
    void update() override;
};

}  // namespace manja::ambience
