/*
 * Layers value noise at halving strength, doubling the point and both periods together so each
 * octave still repeats over the same stretch.
 */
#include "platform/art/noise.hpp"

namespace manja::art {

float fractal_noise(Vec2 p, std::uint32_t seed, int octaves, int period_x, int period_y) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude *
               value_noise(p, seed + static_cast<std::uint32_t>(i) * 101u, period_x, period_y);
        weight += amplitude;
        amplitude *= 0.5f;
        p *= 2.0f;
        period_x *= 2;
        period_y *= 2;
    }
    // Three octaves weigh 1.75 in all; octaves must be at least 1, or this divides zero by zero.
    return sum / weight;
}

}  // namespace manja::art
