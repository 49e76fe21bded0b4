#pragma once
// The part of a rect that an image's fill amount shows.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/ui/geometry.hpp"

namespace manja::ui {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Where filling starts: Left or Right for horizontal fills, Bottom or Top for vertical ones,
// any edge's middle for radial ones. Default is Left for horizontal, Bottom otherwise.
enum class FillOrigin : std::uint8_t { Default, Left, Right, Bottom, Top };

// A horizontal or vertical fill: the shown part of `r`.
Rect linear_fill(const Rect& r, FillMethod method, FillOrigin origin, float amount);

// A radial fill as a fan: the rect's centre, then the points of its outline from the start
// edge round by `amount` of a turn (clockwise when asked). Returns the number of points, 0 when
// nothing shows.
struct RadialFan {
    std::array<Vec2, 8> points{};
    std::size_t count = 0;
};
RadialFan radial_fill(const Rect& r, FillOrigin origin, bool clockwise, float amount);

}  // namespace manja::ui
