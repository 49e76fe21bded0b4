#pragma once
// Settings-only components kept on some scene objects: a particle effect's lifetime holder and
// the random scatter limits of the ground's trees. They do nothing by themselves.

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace manja::ambience {

class PEDestoryTimed : public Component {
  public:
    float time = 2;
};

class TerrainRand : public Component {
  public:
    int count = 1000;
    Vec3 rotation_limits{0, 360, 0};
};

}  // namespace manja::ambience
