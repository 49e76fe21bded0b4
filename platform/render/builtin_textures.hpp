#pragma once
// Pictures the renderer makes for itself at start-up: tileable cloud noise for the sky and the
// particle atlas (glow, coin, star, confetti square in the four quarters).

#include "platform/art/image.hpp"

namespace manja::render {

// Tileable fractal noise, grey in every channel, `size` x `size` (a power of two).
art::Image make_cloud_noise(int size, unsigned seed);
// 2 x 2 cells of `cell` pixels: glow (top left), coin, star, square (bottom right).
art::Image make_particle_atlas(int cell);
// The on-screen joystick: a dark translucent disc with a light ring and four direction marks,
// and a round knob lit from the top.
art::Image make_joystick_base(int size);
art::Image make_joystick_knob(int size);

}  // namespace manja::render
