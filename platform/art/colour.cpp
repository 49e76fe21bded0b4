/*
 * Converts and adjusts float colours without clamping its inputs.
 */
#include "platform/art/colour.hpp"

#include <cmath>

namespace manja::art {

// A hue of -30 wraps to 330, sector 5, where red is full and blue is x = c / 2.
Colour hsv(float hue_degrees, float saturation, float value, float alpha) {
    float h = std::fmod(hue_degrees, 360.0f);
    if (h < 0) h += 360.0f;
    const float c = value * saturation;
    const float x = c * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1));
    const float m = value - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h / 60.0f)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        // Sector 5, and also 6 when a tiny negative hue rounds up to 360; x is then 0, giving red.
        default:
            r = c, b = x;
            break;
    }
    return {r + m, g + m, b + m, alpha};
}

// A factor of 1.5 moves each channel halfway to white; beyond 2 it stays white.
Colour shade(Colour c, float factor) {
    if (factor <= 1) return {c.r * factor, c.g * factor, c.b * factor, c.a};
    const float t = std::min(factor - 1, 1.0f);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Colour with_alpha(Colour c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

float luminance(Colour c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

}  // namespace manja::art
