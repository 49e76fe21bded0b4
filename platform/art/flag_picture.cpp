/*
 * Paints one of two flags in units of the picture's height, then shades the whole canvas as
 * rippling cloth. The shading comes last so that it affects the emblem and the field alike.
 */
#include "platform/art/flag_picture.hpp"

#include <cmath>
#include <numbers>

#include "platform/art/canvas.hpp"

namespace manja::art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void tricolour(Canvas& c) {
    const float w = c.aspect();
    c.clear(rgb(255, 153, 51));
    // Each band is a third of the height, given as a half extent of 1/6; the cleared background
    // supplies the top one.
    c.fill(Box{{w / 2, 0.5f}, {w, 1.0f / 6}}, rgb(250, 250, 250));
    c.fill(Box{{w / 2, 5.0f / 6}, {w, 1.0f / 6}}, rgb(19, 136, 8));
    const Vec2 hub{w / 2, 0.5f};
    const Colour navy = rgb(0, 0, 128);
    const float r = 0.14f;
    c.fill(Ring{hub, r, 0.012f}, navy);
    for (int k = 0; k < 24; ++k) {
        const float a = 2 * kPi * static_cast<float>(k) / 24;
        c.fill(Capsule{hub, hub + r * Vec2(std::cos(a), std::sin(a)), 0.004f}, navy);
    }
    c.fill(Circle{hub, 0.028f}, navy);
}

void crescent_field(Canvas& c) {
    const float w = c.aspect();
    c.clear(rgb(1, 102, 51));
    c.fill(Box{{w / 8, 0.5f}, {w / 8, 0.5f}}, rgb(250, 250, 250));
    const Vec2 centre{w * 0.625f, 0.5f};
    const Colour white = rgb(250, 250, 250);
    // The crescent opens to the upper right, with the star in its opening.
    const Vec2 dir = glm::normalize(Vec2(1, -0.8f));
    // The cutting circle reaches 0.09 + 0.27 = 0.36 from the centre, past the 0.3 radius, so the
    // crescent opens on that side.
    c.fill(Difference<Circle, Circle>{{centre, 0.3f}, {centre + dir * 0.09f, 0.27f}}, white);
    c.fill(star(centre + dir * 0.2f, 0.1f, 0.04f, 5, std::atan2(dir.y, dir.x) + kPi / 2), white);
}

}  // namespace

// Mode 2 selects the crescent; any other value gives the tricolour.
Image flag_picture(int mode, int height) {
    const int width = height * 3 / 2;
    Canvas c(width, height);
    if (mode == 2)
        crescent_field(c);
    else
        tricolour(c);
    // Cloth ripple: light and shade running across, stronger away from the pole.
    const float w = c.aspect();
    c.adjust_all([w](Vec2 p, Colour col) {
        const float t = p.x / w;
        // The swing grows from 0.06 * 0.4 = 2.4% at the left edge to 8.4% at the right.
        // Brightening can exceed 1, hence the limits below.
        const float ripple = std::sin((p.x * 2.2f + p.y * 0.6f) * kPi) * 0.06f * (0.4f + t);
        const float k = 1 + ripple;
        return Colour{std::min(col.r * k, 1.0f), std::min(col.g * k, 1.0f),
                      std::min(col.b * k, 1.0f), col.a};
    });
    return c.image();
}

}  // namespace manja::art
