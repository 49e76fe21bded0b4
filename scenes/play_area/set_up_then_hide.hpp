#pragma once
// Put last under a canvas that starts hidden: once everything above it has woken up (restored
// saved places, recorded defaults), it hides the canvas again.

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace manja::scenes {

class SetUpThenHide : public Component {
  public:
    GameObject* hide = nullptr;
    void awake() override {
        if (hide) hide->set_active(false);
    }
};

}  // namespace manja::scenes
