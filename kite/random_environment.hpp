#pragma once
// Switches on one of the play scene's environment variants when it starts.

#include <vector>

#include "platform/core/component.hpp"

namespace manja::kite {

class Random_Environment : public Component {
  public:
    std::vector<GameObject*> All_Obj;
    // Online the room's agreed variant is shown instead of a random one.
    bool Online_Mode = false;

    void start() override;
};

}  // namespace manja::kite
