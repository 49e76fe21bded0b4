/*
 * Draws square tiles for ground, roofs and walls in the same three steps: a flat base colour, the
 * pattern, then a pass of noise that lightens and darkens it. The randomness comes from a
 * generator seeded per picture, and it steers the stains while the layout of tiles, bricks and
 * windows is fixed. Shapes are painted back to front, so the order of the fill calls decides what
 * covers what. Noise coordinates are scaled by the same whole number that is given as the period,
 * which makes the stains meet at the tile edges.
 */
#include "platform/art/surface_picture.hpp"

#include <cmath>

#include "platform/art/canvas.hpp"
#include "platform/art/noise.hpp"
#include "platform/art/random.hpp"

namespace manja::art {

namespace {

// Stains and wear, repeating with the tile.
void weather(Canvas& c, std::uint32_t seed, float strength, int period = 4) {
    // Relies on a square canvas, where x and y both run 0..1; on another shape the noise would not
    // repeat at the right edge.
    c.adjust_all([&](Vec2 p, Colour col) {
        const float n = fractal_noise(p * static_cast<float>(period), seed, 4, period, period);
        // Noise of 0.5 leaves the colour alone. With strength 0.25 a value of 0.9 multiplies it by
        // 1.1, which is why the channels are capped at 1.
        const float k = 1 + (n - 0.5f) * strength;
        return Colour{std::min(col.r * k, 1.0f), std::min(col.g * k, 1.0f),
                      std::min(col.b * k, 1.0f), col.a};
    });
}

}  // namespace

Image ground_picture(std::uint64_t seed, int size) {
    ArtRng rng(mix_seed({seed, 0x67726eu}));
    Canvas c(size, size, rgb(150, 140, 125));
    // Packed earth and worn asphalt patches.
    const auto s = static_cast<std::uint32_t>(rng.next());
    c.adjust_all([&](Vec2 p, Colour col) {
        const float n = fractal_noise(p * 3.0f, s, 3, 3, 3);
        // Patches begin at noise 0.45 and stop growing at 0.73, where the cap of 0.7 keeps some of
        // the earth colour showing.
        return mix(col, rgb(120, 118, 115), std::clamp((n - 0.45f) * 2.5f, 0.0f, 0.7f));
    });
    weather(c, static_cast<std::uint32_t>(rng.next()), 0.25f, 16);
    return c.image();
}

Image rooftop_picture(std::uint64_t seed, int size) {
    ArtRng rng(mix_seed({seed, 0x726f6fu}));
    Canvas c(size, size, rgb(190, 185, 175));
    // Square tiles with grout lines, four to a repeat.
    for (int k = 0; k <= 4; ++k) {
        const float t = static_cast<float>(k) / 4;
        c.fill(Band{{t, 0}, {0, 1}, 0.006f}, rgb(150, 145, 135));
        c.fill(Band{{0, t}, {1, 0}, 0.006f}, rgb(150, 145, 135));
    }
    weather(c, static_cast<std::uint32_t>(rng.next()), 0.3f, 8);
    return c.image();
}

Image facade_picture(int style, std::uint64_t seed, int size) {
    // The style goes in before it is reduced below, so styles 1 and 5 share a design but not their
    // stains.
    ArtRng rng(mix_seed({seed, 0x666163u, static_cast<std::uint64_t>(style)}));
    const Colour plaster = rgb(235, 230, 220);
    const Colour glass = rgb(60, 80, 100), frame = rgb(120, 110, 100);
    Canvas c(size, size, plaster);
    // A thin floor line at the bottom of every floor.
    c.fill(Box{{0.5f, 0.985f}, {0.5f, 0.015f}}, shade(plaster, 0.8f));
    // % keeps the sign in C++, so the second step brings negative styles into range: -1 gives -1,
    // then 3.
    switch (((style % kFacadeStyles) + kFacadeStyles) % kFacadeStyles) {
        case 0:
            // Frame first, then glass 0.03 smaller on each side, then the centre bar over the
            // glass.
            c.fill(Box{{0.5f, 0.45f}, {0.2f, 0.25f}}, frame);
            c.fill(Box{{0.5f, 0.45f}, {0.17f, 0.22f}}, glass);
            c.fill(Box{{0.5f, 0.45f}, {0.006f, 0.22f}}, frame);
            for (float x : {0.22f, 0.78f}) {
                c.fill(Box{{x, 0.45f}, {0.07f, 0.25f}}, rgb(90, 140, 130));
                for (int k = 0; k < 6; ++k)
                    c.fill(Box{{x, 0.24f + 0.085f * k}, {0.065f, 0.006f}}, rgb(70, 110, 100));
            }
            c.fill(Box{{0.5f, 0.72f}, {0.26f, 0.02f}}, shade(plaster, 0.75f));
            break;
        case 1:
            // Brick covers the whole tile, so this replaces the plaster and the floor line drawn
            // above.
            c.clear(rgb(200, 170, 150));
            for (int row = 0; row < 12; ++row) {
                const float y = (row + 0.5f) / 12;
                c.fill(Band{{0, y + 0.5f / 12}, {1, 0}, 0.004f}, rgb(170, 150, 135));
                for (int k = 0; k < 4; ++k) {
                    // Odd rows shift by half a brick, 0.125 of the tile, so the upright joints do
                    // not line up.
                    const float x = (k + (row % 2) * 0.5f) / 4;
                    c.fill(Box{{x, y}, {0.004f, 0.5f / 12}}, rgb(170, 150, 135));
                }
            }
            // The circle's centre is on the box's top edge and its radius is the box's half width,
            // so the sides run smoothly into the arch. The glass below repeats this at a smaller
            // size and ends at the same y of 0.7, leaving frame at the sides and top but not at
            // the foot. Moving one part means moving its partner.
            c.fill(Union<Box, Circle>{{{0.5f, 0.52f}, {0.17f, 0.18f}}, {{0.5f, 0.34f}, 0.17f}},
                   rgb(220, 215, 205));
            c.fill(Union<Box, Circle>{{{0.5f, 0.53f}, {0.13f, 0.17f}}, {{0.5f, 0.36f}, 0.13f}},
                   glass);
            break;
        case 2:
            c.fill(Box{{0.5f, 0.48f}, {0.16f, 0.33f}}, frame);
            c.fill(Box{{0.5f, 0.48f}, {0.13f, 0.3f}}, glass);
            // The slab, rail and bars come after the door because they stand in front of it. The
            // bars span y 0.6 to 0.8, from the rail down into the slab.
            c.fill(Box{{0.5f, 0.8f}, {0.45f, 0.03f}}, rgb(170, 165, 160));
            c.fill(Box{{0.5f, 0.6f}, {0.45f, 0.012f}}, rgb(80, 80, 85));
            for (int k = 0; k <= 10; ++k)
                c.fill(Box{{0.05f + 0.09f * k, 0.7f}, {0.006f, 0.1f}}, rgb(80, 80, 85));
            break;
        // Style 3 lands here, as the reduced value is 0 to 3.
        default:
            for (float x : {0.28f, 0.72f}) {
                c.fill(Box{{x, 0.42f}, {0.12f, 0.17f}}, frame);
                c.fill(Box{{x, 0.42f}, {0.1f, 0.15f}}, glass);
                c.fill(Box{{x, 0.61f}, {0.14f, 0.015f}}, shade(plaster, 0.75f));
            }
            c.fill(Box{{0.5f, 0.08f}, {0.5f, 0.03f}}, shade(plaster, 0.88f));
            break;
    }
    // Grime and patches of newer paint.
    weather(c, static_cast<std::uint32_t>(rng.next()), 0.18f, 2);
    return c.image();
}

}  // namespace manja::art
