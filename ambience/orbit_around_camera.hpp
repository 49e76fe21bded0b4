#pragma once
// The game-over camera: circles in behind its target and settles close and level with it.

#include "platform/core/component.hpp"

namespace manja::ambience {

class OrbitAroundCamera : public Component {
  public:
    Transform* target = nullptr;
    float distance = 7;
    float height = 1;
    float rotateSpeed = 5;
    float x = 0;

    // The wider view of the level-complete board.
    void LVL_Complete_Cam_Value() {
        distance = 8;
        height = 5;
    }

    void start() override;
    void update() override;
    void late_update() override;

  private:
    void drop_gone_target();
};

}  // namespace manja::ambience
