#pragma once
// Rocks a kite's child object back and forth, a second each way.

#include "platform/core/component.hpp"

namespace manja::kite {

class Rotation_Kite_Loop : public Component {
  public:
    static constexpr float kDegreesPerFrame = 0.5f;

    bool left_Rotate = true;
    bool LFT_Click = false;
    bool RIT_Click = false;

    void start() override;
    void update() override;
};

// Every second `flag` flips: false after one second, true after the next, and so on.
Sequence toggle_every_second(bool& flag);

}  // namespace manja::kite
