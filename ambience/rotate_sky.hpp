#pragma once
// Picks one of its sky looks at random when the scene starts and turns the sky slowly with game
// time.

#include <vector>

#include "platform/core/component.hpp"
#include "platform/render/sky.hpp"

namespace manja::ambience {

class RotateSky : public Component {
  public:
    float RotateSpeed = 1.2f;
    std::vector<render::SkyMaterial> All_skybox;
    // The sky it turns; the one on its own object when not set.
    render::Sky* sky = nullptr;

    void start() override;
    void update() override;
};

}  // namespace manja::ambience
