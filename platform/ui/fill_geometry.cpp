/*
 * Computes the shape an image shows at a fill amount, clamped to 0 to 1. Linear fills shorten the
 * rect along one axis. Radial fills are worked out on the square [-1, 1]^2 and stretched to the
 * rect at the end, so corners sit at 45, 135, 225 and 315 degrees whatever the aspect.
 */
#include "platform/ui/fill_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace manja::ui {
namespace {

float wrap360(float a) {
    // fmod keeps the sign, so -45 stays -45 and needs the added turn to become 315.
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

// Where a ray from the centre of the square [-1, 1]^2 at `degrees` leaves it.
Vec2 on_square(float degrees) {
    const float r = glm::radians(degrees);
    const Vec2 d{std::cos(r), std::sin(r)};
    // Dividing by the larger component puts the point on an edge: 45 degrees gives (1, 1).
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

}  // namespace

Rect linear_fill(const Rect& r, FillMethod method, FillOrigin origin, float amount) {
    const float a = std::clamp(amount, 0.0f, 1.0f);
    Rect out = r;
    if (method == FillMethod::Horizontal) {
        out.size.x = r.size.x * a;
        // Moves the corner so the right edge stays: width 100 from x 0 at 0.25 becomes width 25
        // from x 75.
        if (origin == FillOrigin::Right) out.min.x = r.max().x - out.size.x;
    } else if (method == FillMethod::Vertical) {
        out.size.y = r.size.y * a;
        if (origin == FillOrigin::Top) out.min.y = r.max().y - out.size.y;
    }
    return out;
}

RadialFan radial_fill(const Rect& r, FillOrigin origin, bool clockwise, float amount) {
    RadialFan fan;
    const float a = std::clamp(amount, 0.0f, 1.0f);
    if (a <= 0 || r.size.x <= 0 || r.size.y <= 0) return fan;

    float start = 270;  // from the bottom edge
    if (origin == FillOrigin::Right) start = 0;
    if (origin == FillOrigin::Top) start = 90;
    if (origin == FillOrigin::Left) start = 180;
    const float sweep = a * 360.0f;
    const float dir = clockwise ? -1.0f : 1.0f;

    // Corners passed on the way, in the order they are met.
    std::array<float, 4> passed{};
    std::size_t n = 0;
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Degrees travelled from the start to this corner. Clockwise from the bottom (270) with
        // amount 0.5, the sweep is 180: 45 gives 225 and is left out, 135 gives 135, 225 gives 45,
        // so sorting is needed.
        const float t = wrap360((corner - start) * dir);
        if (t > 0 && t < sweep) passed[n++] = t;
    }
    for (std::size_t i = 1; i < n; ++i) {  // at most four: insertion order
        for (std::size_t j = i; j > 0 && passed[j] < passed[j - 1]; --j) {
            std::swap(passed[j], passed[j - 1]);
        }
    }

    auto to_rect = [&](Vec2 p) { return r.min + (p + Vec2(1)) * 0.5f * r.size; };
    fan.points[fan.count++] = r.center();
    fan.points[fan.count++] = to_rect(on_square(start));
    for (std::size_t i = 0; i < n; ++i) {
        fan.points[fan.count++] = to_rect(on_square(start + dir * passed[i]));
    }
    // A full turn makes 7 points, within the fan's 8, with the last back at the start.
    fan.points[fan.count++] = to_rect(on_square(start + dir * sweep));
    return fan;
}

}  // namespace manja::ui
