#include "scenes/play_area/play_area_icons.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/math.hpp"

namespace manja::scenes {

namespace {

constexpr int kSize = 96;
constexpr float kPi = 3.14159265f;

// Coverage of an anti-aliased shape from a signed distance (negative inside), in pixels.
float cover(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Distance from p to a triangle pointing up, its tip at (0, -h) and its base along y = h, from
// -h to h (rows grow downwards).
float triangle_up(Vec2 p, float h) {
    const float sides = (2 * std::fabs(p.x) - (p.y + h)) / std::sqrt(5.0f);
    return std::max(sides, p.y - h);
}

Vec2 rotated(Vec2 p, float degrees) {
    const float a = degrees * kPi / 180;
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

float ring(Vec2 p, float radius, float width) {
    return std::fabs(glm::length(p) - radius) - width * 0.5f;
}

// Distance to a kite's diamond, half `w` wide and half `h` tall.
float diamond(Vec2 p, float w, float h) {
    return (std::fabs(p.x) * h + std::fabs(p.y) * w - w * h) / std::sqrt(w * w + h * h);
}

// A ring open at the top right, with an arrow head at its open end.
float circling_arrow(Vec2 p, bool clockwise) {
    if (!clockwise) p.x = -p.x;
    const float angle = std::atan2(p.y, p.x);  // y down: negative is the upper half
    float d = ring(p, 26, 9);
    if (angle > -kPi * 0.5f && angle < -kPi * 0.1f) d = std::max(d, 6.0f);  // the gap
    const Vec2 head = rotated(p - Vec2(0, -26), -90);
    return std::min(d, triangle_up(head, 11));
}

float shape(ControlIcon icon, Vec2 p) {
    switch (icon) {
        case ControlIcon::ArrowUp:
            return triangle_up(p, 26);
        case ControlIcon::ArrowDown:
            return triangle_up(rotated(p, 180), 26);
        case ControlIcon::ArrowLeft:
            return triangle_up(rotated(p, 90), 26);
        case ControlIcon::ArrowRight:
            return triangle_up(rotated(p, -90), 26);
        case ControlIcon::DoubleUp:
            return std::min(triangle_up(p - Vec2(0, -14), 18), triangle_up(p - Vec2(0, 18), 18));
        case ControlIcon::DoubleDown: {
            const Vec2 q = rotated(p, 180);
            return std::min(triangle_up(q - Vec2(0, -14), 18), triangle_up(q - Vec2(0, 18), 18));
        }
        case ControlIcon::Ring:
            return ring(p, 24, 10);
        case ControlIcon::Reset:
            return circling_arrow(p, true);
        case ControlIcon::TurnLeft:
            return circling_arrow(p, false);
        case ControlIcon::TurnRight:
            return circling_arrow(p, true);
        case ControlIcon::Panel: {
            const Vec2 q = glm::abs(p) - Vec2(kSize * 0.5f - 14);
            return glm::length(glm::max(q, Vec2(0))) - 12;
        }
        case ControlIcon::Kite:
            return diamond(p, 26, 38);
        case ControlIcon::KiteOutline:
            return std::fabs(diamond(p, 24, 36)) - 3.5f;
        case ControlIcon::Count:
            break;
    }
    return 1;
}

art::Image draw(ControlIcon icon) {
    art::Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Vec2 p{x + 0.5f - kSize * 0.5f, y + 0.5f - kSize * 0.5f};
            const float a = cover(shape(icon, p));
            img.set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255))});
        }
    }
    return img;
}

}  // namespace

std::shared_ptr<const art::Image> control_icon(ControlIcon icon) {
    static std::array<std::shared_ptr<const art::Image>,
                      static_cast<std::size_t>(ControlIcon::Count)>
        made;
    auto& slot = made[static_cast<std::size_t>(icon)];
    if (!slot) slot = std::make_shared<const art::Image>(draw(icon));
    return slot;
}

}  // namespace manja::scenes
