#pragma once
// A label or arrow in the scene that keeps turning to face the player's kite.

#include "platform/core/component.hpp"

namespace manja::ambience {

class CanvasLookAt : public Component {
  public:
    void update() override;
};

}  // namespace manja::ambience
