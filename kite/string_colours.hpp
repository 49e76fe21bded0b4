#pragma once
// String colours: the reel table that colours players' strings, and the smaller table of the
// computer kites' strings.

#include "platform/art/image.hpp"
#include "platform/core/math.hpp"

namespace manja::kite {

// Reel 1..30; 18 and every number outside the table give the default (193, 3, 3).
art::Rgba reel_string_colour(int reel);
inline constexpr art::Rgba kDefaultStringColour{193, 3, 3, 255};

// Computer kite string 1..11; any other number leaves the string red.
art::Rgba computer_string_colour(int number);
inline constexpr art::Rgba kComputerDefaultColour{255, 0, 0, 255};

// The colour as a line drawer takes it (0..1 per channel).
inline Vec4 line_colour(art::Rgba c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

}  // namespace manja::kite
