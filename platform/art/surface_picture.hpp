#pragma once
// Tiling surfaces of the city: the street ground, flat concrete roofs, and building facades. Each
// repeats seamlessly in both directions. A facade picture is one floor and one bay of a wall; the
// city mesh tints it per building with vertex colours, so facades are drawn in light neutral
// tones.

#include <cstdint>

#include "platform/art/image.hpp"

namespace manja::art {

inline constexpr int kFacadeStyles = 4;

Image ground_picture(std::uint64_t seed, int size = 256);
Image rooftop_picture(std::uint64_t seed, int size = 256);
// Style 0 shuttered window, 1 brick with an arched window, 2 balcony, 3 twin windows.
Image facade_picture(int style, std::uint64_t seed, int size = 128);

}  // namespace manja::art
