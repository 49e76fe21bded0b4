/*
 * Paints small pictures pixel by pixel on the CPU: wrapping fractal noise, a four-quarter sprite
 * atlas, and the two parts of an on-screen joystick. The noise is a weighted sum of five
 * LatticeNoise grids with different seeds. The other pictures measure the pixel centre in units of
 * a radius, so that -1..1 spans the shape, and turn distances into brightness and coverage. Every
 * computed channel goes through to_byte, which clamps, so the formulas may overshoot 0..1. Nothing
 * is kept between calls.
 */
#include "platform/render/builtin_textures.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace manja::render {
namespace {

// Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, which truncates to
// 255 and still fits the byte.
std::uint8_t to_byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Eases 0..1 with zero slope at both ends, so neighbouring cells join without creases; 0.25 maps
// to 0.15625.
float smooth(float t) {
    return t * t * (3 - 2 * t);
}

// Value noise on a lattice of `period` cells that wraps, so the picture tiles.
class LatticeNoise {
  public:
    LatticeNoise(int period, unsigned seed) : period_(period), values_(period * period) {
        // The + 1 keeps seed 0 from starting the xorshift at zero, a state it could never leave.
        std::uint32_t s = seed * 2654435761u + 1;
        for (float& v : values_) {
            s ^= s << 13;
            s ^= s >> 17;
            s ^= s << 5;
            // 24 bits fit a float exactly, so the value stays below 1.
            v = float(s >> 8) / float(1u << 24);
        }
    }
    float at(float x, float y) const {
        // floor, not truncation, keeps the fraction within 0..1 for negative coordinates too.
        const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        const float fx = smooth(x - x0), fy = smooth(y - y0);
        const float a = get(x0, y0), b = get(x0 + 1, y0);
        const float c = get(x0, y0 + 1), d = get(x0 + 1, y0 + 1);
        return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
    }

  private:
    float get(int x, int y) const {
        // The second modulo handles negative indices: with period 4, -1 becomes -1 + 4 = 3, while
        // 4 wraps to 0 and makes opposite edges meet.
        x = ((x % period_) + period_) % period_;
        y = ((y % period_) + period_) % period_;
        return values_[std::size_t(y) * period_ + x];
    }
    int period_;
    std::vector<float> values_;
};

}  // namespace

art::Image make_cloud_noise(int size, unsigned seed) {
    art::Image img(size, size, {0, 0, 0, 255});
    constexpr int kOctaves = 5;
    std::vector<LatticeNoise> octaves;
    // The grids have 4, 8, 16, 32 and 64 cells across the picture; whole counts are what let each
    // of them tile.
    for (int o = 0; o < kOctaves; ++o) octaves.emplace_back(4 << o, seed + unsigned(o) * 101u);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float v = 0, amp = 0.5f, total = 0;
            for (int o = 0; o < kOctaves; ++o) {
                const float cells = float(4 << o);
                v += amp * octaves[o].at(x * cells / size, y * cells / size);
                total += amp;
                amp *= 0.5f;
            }
            // The weights add up to 0.96875, so dividing by their sum restores the full 0..1
            // range.
            const std::uint8_t g = to_byte(v / total);
            img.set(x, y, {g, g, g, 255});
        }
    }
    return img;
}

art::Image make_particle_atlas(int cell) {
    art::Image img(cell * 2, cell * 2, {255, 255, 255, 0});
    const float r = cell * 0.5f;
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) {
            const float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Glow: a soft round spot.
            const float glow = std::pow(std::clamp(1 - d, 0.0f, 1.0f), 1.6f);
            img.set(x, y, {255, 255, 255, to_byte(glow)});
            // Coin: a gold disc with a darker rim and a bright spot.
            const float edge = std::clamp((0.95f - d) * r * 0.5f, 0.0f, 1.0f);
            const float rim = d > 0.72f ? 0.72f : 1.0f;
            const float shine =
                0.25f * std::clamp(1 - std::hypot(dx + 0.3f, dy + 0.3f) * 2.5f, 0.0f, 1.0f);
            // edge is the distance to the rim in pixels, halved, so the alpha fades over two
            // pixels whatever the cell size.
            img.set(cell + x, y,
                    {to_byte(1.0f * rim + shine), to_byte(0.80f * rim + shine),
                     to_byte(0.22f * rim + shine), to_byte(edge)});
            // Star: four pointed, with a soft core.
            const float ax = std::abs(dx), ay = std::abs(dy);
            // The sum of roots is small only near the axes, which makes the points: (0.5, 0) gives
            // about 0.33, but (0.35, 0.35) already gives 0.
            const float star = std::clamp(1 - (std::sqrt(ax) + std::sqrt(ay)) * 0.95f, 0.0f, 1.0f);
            const float core = std::clamp(1 - d * 2.2f, 0.0f, 1.0f);
            img.set(x, cell + y, {255, 255, 255, to_byte(std::max(star * 1.6f, core))});
            // Square: a paper scrap, slightly rounded.
            const float sq = std::clamp((0.9f - std::max(ax, ay)) * r * 0.5f, 0.0f, 1.0f);
            img.set(cell + x, cell + y, {255, 255, 255, to_byte(sq)});
        }
    }
    return img;
}

art::Image make_joystick_base(int size) {
    art::Image img(size, size, {0, 0, 0, 0});
    const float r = size * 0.5f;
    const float px = 1.0f / r;  // one pixel in units of the radius
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float inside = std::clamp((0.98f - d) / px, 0.0f, 1.0f);
            const float ring = std::clamp(1 - std::abs(d - 0.9f) / (0.045f), 0.0f, 1.0f);
            // Four small triangles pointing up, down, left and right.
            const float ax = std::abs(dx), ay = std::abs(dy);
            const float along = std::max(ax, ay), across = std::min(ax, ay);
            // The allowed half-width shrinks to nothing at 0.78, so the tips point outwards; at
            // 0.70 it is 0.072. Folding dx and dy into along and across draws all four marks with
            // one test.
            const float mark =
                (along > 0.62f && along < 0.78f && across < (0.78f - along) * 0.9f) ? 1.0f : 0.0f;
            const float light = std::max(ring, mark * 0.85f);
            const float g = 0.1f + 0.9f * light;
            const float a = inside * (0.38f + 0.5f * light);
            img.set(x, y, {to_byte(g), to_byte(g), to_byte(g * 1.02f), to_byte(a)});
        }
    }
    return img;
}

art::Image make_joystick_knob(int size) {
    art::Image img(size, size, {0, 0, 0, 0});
    const float r = size * 0.5f;
    const float px = 1.0f / r;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Dividing by px fades the rim over one pixel at any size.
            const float inside = std::clamp((0.96f - d) / px, 0.0f, 1.0f);
            // Lit from the top left, darker towards the rim.
            const float light =
                0.78f + 0.22f * std::clamp(1 - std::hypot(dx + 0.35f, dy + 0.35f), 0.0f, 1.0f) -
                0.18f * std::clamp((d - 0.75f) / 0.25f, 0.0f, 1.0f);
            img.set(x, y, {to_byte(light), to_byte(light), to_byte(light), to_byte(inside)});
        }
    }
    return img;
}

}  // namespace manja::render
