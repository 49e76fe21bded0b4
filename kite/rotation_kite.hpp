#pragma once
// Turns the kite while one of the two rotate buttons is held; the body is kinematic meanwhile.

#include "platform/core/component.hpp"

namespace manja::kite {

class Rotation_Kite : public Component {
  public:
    static constexpr float kDegreesPerFrame = 4;

    bool left_Rotate = true;
    bool LFT_Click = false;
    bool RIT_Click = false;

    void Rotate_Left();
    void Rotate_Right();
    void Rotate_Left_STOP();
    void Rotate_Right_STOP();

    void start() override;
    void update() override;

  private:
    void set_kinematic(bool on);
};

}  // namespace manja::kite
