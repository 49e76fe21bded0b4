#pragma once
// Smooth value noise for clouds, grit and stains. With a period the noise repeats along x (and y),
// so textures tile and the sky wraps round the dome without a seam.

#include <cmath>
#include <cstdint>

#include "platform/core/math.hpp"

namespace manja::art {

namespace noise_detail {

inline float lattice(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed ^ (static_cast<std::uint32_t>(x) * 0x8da6b343u) ^
                      (static_cast<std::uint32_t>(y) * 0xd8163841u);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) * (1.0f / 65535.0f);
}

inline int wrap(int v, int period) {
    if (period <= 0) return v;
    const int m = v % period;
    return m < 0 ? m + period : m;
}

}  // namespace noise_detail

// Noise in 0..1 at p (lattice units). period > 0 makes it repeat every `period` units.
// Inline: the texture generators call it per pixel and octave.
inline float value_noise(Vec2 p, std::uint32_t seed, int period_x = 0, int period_y = 0) {
    using noise_detail::lattice;
    using noise_detail::wrap;
    const float fx = std::floor(p.x), fy = std::floor(p.y);
    const int x = static_cast<int>(fx), y = static_cast<int>(fy);
    float tx = p.x - fx, ty = p.y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const int x0 = wrap(x, period_x), x1 = wrap(x + 1, period_x);
    const int y0 = wrap(y, period_y), y1 = wrap(y + 1, period_y);
    const float a = lattice(x0, y0, seed), b = lattice(x1, y0, seed);
    const float c = lattice(x0, y1, seed), d = lattice(x1, y1, seed);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// Sum of `octaves` layers of value noise, each twice as fine and half as strong; in 0..1.
float fractal_noise(Vec2 p, std::uint32_t seed, int octaves, int period_x = 0, int period_y = 0);

}  // namespace manja::art
