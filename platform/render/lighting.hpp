#pragma once
// The light of a scene: one sun shining along its object's forward axis, and the atmosphere
// (ambient light from sky and ground, distance fog). A scene without them gets a midday sun and
// a light haze.

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace manja::render {

class SunLight : public Component {
  public:
    Vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
};

class Atmosphere : public Component {
  public:
    Vec3 ambient_sky{0.55f, 0.62f, 0.75f};     // light on surfaces facing up
    Vec3 ambient_ground{0.35f, 0.30f, 0.26f};  // light on surfaces facing down
    bool fog = true;
    // Fog takes the colour of the sky's horizon unless told otherwise.
    bool fog_color_from_sky = true;
    Vec3 fog_color{0.75f, 0.82f, 0.9f};
    float fog_start = 60;
    float fog_end = 600;
    float fog_max = 0.85f;  // the most a far surface fades into the fog
};

}  // namespace manja::render
