#pragma once
// The sky dome: a colour gradient with sun glow, clouds and (at night) stars, or a panorama
// picture, turned about the vertical axis by its rotation parameter. A scene shows the sky of
// its active Sky component; scenes switch looks by swapping the material.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/art/image.hpp"
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace manja::render {

enum class SkyVariant { ClearDay, Evening, Overcast, Night, Count };

inline constexpr std::array<std::string_view, 4> kSkyVariantNames = {"ClearDay", "Evening",
                                                                     "Overcast", "Night"};

struct SkyMaterial {
    std::string name;
    Vec3 zenith{0.22f, 0.45f, 0.85f};
    Vec3 horizon{0.72f, 0.84f, 0.95f};
    Vec3 ground{0.55f, 0.55f, 0.52f};  // below the horizon
    Vec3 sun_color{1.0f, 0.95f, 0.8f};
    float sun_size = 0.03f;     // radians of the disc
    float sun_glow = 0.5f;      // halo strength
    float cloud_cover = 0.45f;  // 0 clear .. 1 overcast
    Vec3 cloud_light{1, 1, 1};
    Vec3 cloud_shadow{0.7f, 0.75f, 0.82f};
    float stars = 0;  // 0 none .. 1 full night
    // An equirectangular picture (longitude across, zenith at the top) replaces the gradient,
    // clouds and stars; the sun glow is still added.
    std::shared_ptr<const art::Image> panorama;
};

SkyMaterial sky_preset(SkyVariant variant);

class Sky : public Component {
  public:
    SkyMaterial material = sky_preset(SkyVariant::ClearDay);
    float rotation = 0;          // degrees about +Y: the material's "_Rotation" parameter
    float cloud_drift = 0.004f;  // cloud movement, sky widths per game second
};

}  // namespace manja::render
