#pragma once
// Reels ("Firki"): the spool the string is wound on. Each design has its string colour, painted
// rims and handles; the shop shows reel_picture, the reel model wears reel_texture.

#include <cstdint>

#include "platform/art/colour.hpp"
#include "platform/art/image.hpp"

namespace manja::art {

struct ReelDesign {
    Colour thread;  // the wound string
    Colour rim;     // paint of the two wheels
    Colour band;    // stripe on the rims
    Colour handle;  // wood of the axle and handles
    Colour grip;    // wrapping at the hand holds
    int spokes = 6;
    bool banded = true;
};

// Sets are the regional modes 1 and 2; `thread` is the string colour of this reel.
ReelDesign reel_design(int set, int index, Colour thread, std::uint64_t seed);

// Shop icon: the reel seen from the front-left, transparent around it.
Image reel_picture(const ReelDesign& design, int size = 128);

// Texture of reel_mesh(): the top half is wound thread (the barrel), the bottom half the rims'
// paint with its band.
Image reel_texture(const ReelDesign& design, int size = 128);

}  // namespace manja::art
