#pragma once
// Sky pictures for the sky dome: row 0 is the zenith, the last row the horizon, and the picture
// wraps round left to right (u is the direction), so the dome can turn without a seam.

#include <cstdint>

#include "platform/art/image.hpp"

namespace manja::art {

enum class Sky { Clear, Hazy, Sunset, Evening };
inline constexpr int kSkyCount = 4;

Image sky_picture(Sky sky, std::uint64_t seed, int width = 512, int height = 256);

// The same sky as a whole-sphere equirectangular picture (row 0 the zenith, the middle row the
// horizon, the last row straight down, which fades into ground haze), for a renderer that looks
// the sky up by direction instead of drawing the dome.
Image sky_panorama(Sky sky, std::uint64_t seed, int width = 512, int height = 256);

}  // namespace manja::art
