#pragma once
// Slides its object back and forth along local x: towards the start for one delay, towards the
// end for the next, easing a fraction of the gap each frame.

#include "platform/core/component.hpp"

namespace manja::ambience {

class MoveObject : public Component {
  public:
    float st = 0;
    float end = 0;
    bool Move = true;
    float Distance = 20;
    float delay_Time = 0.4f;
    float Speed = 5;
    bool Left = true;
    bool right = false;

    void start() override;
    void on_enable() override;
    void update() override;

  private:
    Sequence toggle();
    bool started_ = false;
};

}  // namespace manja::ambience
