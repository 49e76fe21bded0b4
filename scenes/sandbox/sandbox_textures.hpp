#pragma once
// Stand-in pictures for the Sandbox, made in code: a facade bay with its window, rough roof
// concrete, crate planks and a chevron strip.

#include "platform/art/image.hpp"

namespace manja::scenes {

art::Image sandbox_facade(unsigned seed);
art::Image sandbox_concrete(unsigned seed);
art::Image sandbox_planks(unsigned seed);
art::Image sandbox_chevrons();

}  // namespace manja::scenes

namespace manja::scenes {

// A white rounded rectangle (coverage in alpha) for tinted panels and buttons; with `rim` a
// lighter edge and a soft top highlight, as on a pressable button.
art::Image sandbox_rounded(int width, int height, float radius, bool rim);

}  // namespace manja::scenes
