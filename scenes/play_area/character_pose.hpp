#pragma once
// Shows a computer character in the pose of the clip its animation names: holding the reel,
// standing, or cheering (the "dancing" after a cut).

#include <string>

#include "platform/core/component.hpp"

namespace manja::scenes {

class CharacterPose : public Component {
  public:
    int clothing = 0;

    void update() override;

  private:
    std::string shown_;
};

}  // namespace manja::scenes
