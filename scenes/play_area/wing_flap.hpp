#pragma once
// Flaps a bird's wings by showing its wings-up and wings-down meshes in turn.

#include <memory>

#include "platform/art/mesh_data.hpp"
#include "platform/core/component.hpp"

namespace manja::scenes {

class WingFlap : public Component {
  public:
    std::shared_ptr<const art::MeshData> wings_up, wings_down;
    float beats_per_second = 3;
    float phase = 0;  // 0..1 of a beat, so a flock does not flap as one

    void update() override;

  private:
    bool up_ = false;
};

}  // namespace manja::scenes
