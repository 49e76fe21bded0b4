#pragma once
// The two regional flags that stand for the game's modes: mode 1 a saffron, white and green
// tricolour with a navy wheel; mode 2 a green field with a white hoist band, crescent and star.
// Drawn with a soft cloth ripple; 3:2.

#include "platform/art/image.hpp"

namespace manja::art {

Image flag_picture(int mode, int height = 170);

}  // namespace manja::art
