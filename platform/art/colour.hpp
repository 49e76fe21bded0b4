#pragma once
// Colours as the generators compute them: floats 0..1 with straight (not premultiplied) alpha.

#include <algorithm>

#include "platform/art/image.hpp"
#include "platform/core/math.hpp"

namespace manja::art {

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};

// From 0-255 channels, as colours are usually written down.
constexpr Colour rgb(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}
constexpr Colour from_rgba(Rgba c) {
    return rgb(c.r, c.g, c.b, c.a);
}
inline Rgba to_rgba(Colour c) {
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}
inline Vec4 to_vec4(Colour c) {
    return {c.r, c.g, c.b, c.a};
}

// Hue in degrees (any value, wrapped), saturation and value 0..1.
Colour hsv(float hue_degrees, float saturation, float value, float alpha = 1);

constexpr Colour mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
// factor < 1 darkens towards black, > 1 lightens towards white (2 is white); alpha is kept.
Colour shade(Colour c, float factor);
Colour with_alpha(Colour c, float alpha);
// Rec. 601 luma, for choosing a readable colour on top of another.
float luminance(Colour c);

// `src` drawn over `dst` with coverage `amount` (0..1), straight alpha on both sides.
inline Colour blend_over(Colour dst, Colour src, float amount) {
    const float sa = src.a * amount;
    if (sa <= 0) return dst;
    const float out_a = sa + dst.a * (1 - sa);
    if (out_a <= 0) return {0, 0, 0, 0};
    const float k = dst.a * (1 - sa);
    return {(src.r * sa + dst.r * k) / out_a, (src.g * sa + dst.g * k) / out_a,
            (src.b * sa + dst.b * k) / out_a, out_a};
}

}  // namespace manja::art
