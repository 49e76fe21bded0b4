/*
 * Chooses the colours of a reel and paints them in two forms: a picture of the reel and the
 * texture its mesh wears. reel_design() works from its arguments alone, so the same set, index,
 * thread and seed give the same design. Both painters fill shapes over one another on a canvas, in
 * fractions of its size, so the order of the calls decides what hides what. They share
 * draw_thread(), which fits the string to whatever barrel box it is given.
 */
#include "platform/art/reel_picture.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "platform/art/canvas.hpp"
#include "platform/art/random.hpp"

namespace manja::art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// First mode: lacquered bright rims; second: dark woods with brass and deep colours.
constexpr std::array<Colour, 8> kRimsOne{rgb(220, 40, 60),  rgb(250, 170, 20), rgb(30, 140, 210),
                                         rgb(40, 170, 80),  rgb(200, 60, 180), rgb(250, 120, 40),
                                         rgb(240, 220, 60), rgb(90, 70, 200)};
constexpr std::array<Colour, 8> kRimsTwo{rgb(110, 60, 30), rgb(20, 100, 60), rgb(30, 40, 80),
                                         rgb(140, 30, 40), rgb(60, 60, 65),  rgb(160, 110, 50),
                                         rgb(0, 110, 110), rgb(90, 40, 100)};
constexpr std::array<Colour, 4> kBands{rgb(250, 250, 240), rgb(230, 185, 60), rgb(30, 30, 35),
                                       rgb(250, 220, 120)};
constexpr std::array<Colour, 4> kWoods{rgb(190, 140, 80), rgb(150, 95, 50), rgb(210, 175, 120),
                                       rgb(110, 70, 40)};
constexpr std::array<Colour, 4> kGrips{rgb(200, 30, 40), rgb(30, 30, 35), rgb(40, 110, 200),
                                       rgb(240, 240, 230)};

template <std::size_t N>
Colour pick(const std::array<Colour, N>& list, int i) {
    // Wraps an index into the list, negative ones too: with 8 colours, 11 gives 3 and -1 gives 7.
    return list[static_cast<std::size_t>(((i % static_cast<int>(N)) + N) % N)];
}

// A wheel of the reel seen at an angle: ellipse rim, spokes and hub.
void draw_wheel(Canvas& c, const ReelDesign& d, Vec2 centre, Vec2 radii, bool front) {
    const Colour dark = shade(d.rim, 0.6f);
    // This dark disc is left showing as a thin outline and inside the rim, because the ring drawn
    // next covers just 0.8 to 1 of the radii.
    c.fill(Ellipse{centre, radii + Vec2(0.006f)}, dark);
    c.fill(Difference<Ellipse, Ellipse>{{centre, radii}, {centre, radii * 0.8f}}, d.rim);
    if (d.banded)
        c.fill(Difference<Ellipse, Ellipse>{{centre, radii * 0.93f}, {centre, radii * 0.87f}},
               d.band);
    if (!front) return;
    for (int k = 0; k < d.spokes; ++k) {
        const float a = kPi * 2 * static_cast<float>(k) / d.spokes + kPi / 2;
        // Scaling by the wheel's own radii squashes the spokes with the ellipse; 0.82 carries them
        // just past the ring's inner edge at 0.8, so no gap shows.
        const Vec2 tip = centre + Vec2(std::cos(a) * radii.x, std::sin(a) * radii.y) * 0.82f;
        c.fill(Capsule{centre, tip, 0.012f}, shade(d.handle, 0.9f));
    }
    c.fill(Ellipse{centre, radii * 0.22f}, d.rim);
    c.fill(Ellipse{centre, radii * 0.1f}, shade(d.handle, 0.7f));
}

void draw_thread(Canvas& c, const ReelDesign& d, const Box& barrel) {
    const Colour light = shade(d.thread, 1.35f), deep = shade(d.thread, 0.7f);
    c.fill(barrel, LinearGradient{barrel.centre - Vec2(0, barrel.half.y),
                                  barrel.centre + Vec2(0, barrel.half.y), light, deep});
    // Turns of string crossing each other, as a reel wound by hand looks.
    const Bounds b = barrel.bounds();
    // Strokes lean 0.12 sideways, so some must start left of the barrel to cover its left edge;
    // the intersection with the box trims what sticks out.
    for (float x = b.lo.x - 0.3f; x < b.hi.x; x += 0.03f) {
        c.fill(Intersection<Capsule, Box>{{{x, b.lo.y}, {x + 0.12f, b.hi.y}, 0.004f}, barrel},
               with_alpha(deep, 0.5f));
        c.fill(Intersection<Capsule, Box>{{{x + 0.12f, b.lo.y}, {x, b.hi.y}, 0.003f}, barrel},
               with_alpha(light, 0.45f));
    }
}

}  // namespace

ReelDesign reel_design(int set, int index, Colour thread, std::uint64_t seed) {
    ArtRng rng(mix_seed(
        {seed, 0x7265656cu, static_cast<std::uint64_t>(set), static_cast<std::uint64_t>(index)}));
    const int shift = static_cast<int>(seed % 8);
    ReelDesign d;
    d.thread = thread;
    // 3 shares no factor with 8, so eight indices in a row take eight different rims: 0, 3, 6, 1,
    // 4, 7, 2, 5 with shift 0. A set other than 2 uses the first list.
    d.rim = set == 2 ? pick(kRimsTwo, index + shift) : pick(kRimsOne, index * 3 + shift);
    d.band = pick(kBands, index / 2 + set);
    d.handle = pick(kWoods, index / 4 + set);
    d.grip = pick(kGrips, index + set * 2);
    // Gives 4, 6 or 8 spokes.
    d.spokes = 4 + 2 * rng.range(0, 2);
    // One index in four goes plain: 3, 7 and 11 for set 1.
    d.banded = (index + set) % 4 != 0;
    // Keep the band visible on a rim of nearly its own colour.
    if (std::fabs(luminance(d.band) - luminance(d.rim)) < 0.15f) d.band = shade(d.rim, 0.45f);
    return d;
}

Image reel_picture(const ReelDesign& d, int size) {
    Canvas c(size, size);
    const Vec2 left{0.3f, 0.5f}, right{0.7f, 0.5f};
    const Vec2 radii{0.1f, 0.33f};
    const Colour wood = d.handle, wood_dark = shade(d.handle, 0.65f);
    // Axle and handles behind everything; the grips at the ends.
    c.fill(Capsule{{0.05f, 0.5f}, {0.95f, 0.5f}, 0.028f}, wood_dark);
    c.fill(Capsule{{0.05f, 0.49f}, {0.95f, 0.49f}, 0.02f}, wood);
    for (float x : {0.09f, 0.91f}) {
        c.fill(Box{{x, 0.5f}, {0.055f, 0.036f}, 0.02f}, d.grip);
        for (float k : {-0.03f, 0.0f, 0.03f})
            c.fill(Box{{x + k, 0.5f}, {0.004f, 0.036f}}, shade(d.grip, 0.7f));
        c.fill(Circle{{x < 0.5f ? 0.025f : 0.975f, 0.5f}, 0.03f}, wood_dark);
    }
    // The far wheel goes down before the barrel, which spans x 0.3 to 0.7 and hides much of its
    // right half; the near wheel is drawn last, over the barrel's end.
    draw_wheel(c, d, left, radii, false);
    // The barrel between the wheels, full of string.
    draw_thread(c, d, Box{{0.5f, 0.5f}, {0.2f, 0.23f}});
    // Bars that hold the wheels apart, over the thread at top and bottom.
    for (float y : {0.21f, 0.79f}) c.fill(Capsule{{left.x, y}, {right.x, y}, 0.012f}, wood);
    draw_wheel(c, d, right, radii, true);
    return c.image();
}

Image reel_texture(const ReelDesign& d, int size) {
    Canvas c(size, size);
    draw_thread(c, d, Box{{0.5f, 0.25f}, {0.5f, 0.25f}});
    c.fill(Box{{0.5f, 0.75f}, {0.5f, 0.25f}}, d.rim);
    if (d.banded) {
        // reel_mesh() maps a beam's length onto 0.5 to 1 here, so these bands cross it at about
        // 0.32 and 0.68 of the way.
        c.fill(Box{{0.5f, 0.66f}, {0.5f, 0.025f}}, d.band);
        c.fill(Box{{0.5f, 0.84f}, {0.5f, 0.025f}}, d.band);
    }
    return c.image();
}

}  // namespace manja::art
