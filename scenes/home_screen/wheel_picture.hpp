#pragma once
// The fortune wheel's artwork, drawn from the prize table: the sector of each stop angle is
// centred on that angle, counted counter-clockwise from the top, so a wheel resting at the
// rotation the stop leaves shows that sector under the pointer at the top.

#include "platform/art/colour.hpp"
#include "platform/art/image.hpp"

namespace manja::scenes {

// Index into the prize table of the sector at `degrees` counter-clockwise from the top.
int wheel_sector_at(float degrees);

// Colour of sector `index` of the prize table.
art::Colour wheel_sector_colour(int index);

// A square picture of `size` pixels: the five sectors inside a gold rim, clear outside it.
art::Image wheel_picture(int size = 512);

// Radius of the coloured sectors as a share of the picture's size.
inline constexpr float kWheelSectorRadius = 0.44f;

}  // namespace manja::scenes
