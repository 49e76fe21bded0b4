/*
 * Measures signed distance for shapes that need a branch or a loop over points, and builds the
 * point lists those shapes take. The makers return closed outlines for Polygon, while the curve
 * and arc samplers return open runs of points that suit Stroke. A distance call walks the whole
 * point list, so its cost grows with the number of points. Shapes with too few points answer the
 * largest float, which reads as far outside.
 */
#include "platform/art/shapes.hpp"

#include <numbers>

namespace manja::art {

namespace {

float segment_distance(Vec2 p, Vec2 a, Vec2 b) {
    return Capsule{a, b, 0}.distance(p);
}

// Starts from the first point because a default Bounds sits at the origin and would pull the
// origin into the box. No points gives that zero box.
Bounds points_bounds(const std::vector<Vec2>& points) {
    if (points.empty()) return {};
    Bounds b{points.front(), points.front()};
    for (Vec2 q : points) b = unite(b, {q, q});
    return b;
}

float wrap_angle(float a) {
    constexpr float tau = 2 * std::numbers::pi_v<float>;
    // fmod keeps the sign of its input, so a negative angle needs one more turn: -π/2 stays -π/2
    // here and becomes 3π/2 below.
    a = std::fmod(a, tau);
    return a < 0 ? a + tau : a;
}

}  // namespace

float Arc::distance(Vec2 p) const {
    const Vec2 q = p - centre;
    // Both angles are measured from `from`, so an arc may cross the zero angle. With from = 3π/2
    // and to = 5π/2 the span is π, and a point at angle 0 gets π/2, which is inside.
    const float span = wrap_angle(to - from);
    const float at = wrap_angle(std::atan2(q.y, q.x) - from);
    if (at <= span) return std::fabs(glm::length(q) - radius) - half_width;
    // Outside the sweep the nearest point of the arc is one of its two ends, and measuring to them
    // gives the round caps.
    const Vec2 end_a = centre + radius * Vec2(std::cos(from), std::sin(from));
    const Vec2 end_b = centre + radius * Vec2(std::cos(to), std::sin(to));
    return std::min(glm::length(p - end_a), glm::length(p - end_b)) - half_width;
}

// Keeps the smallest squared distance to an edge and takes one root at the end. The sign flips at
// each edge that a level ray from p crosses, so an odd count means inside.
float Polygon::distance(Vec2 p) const {
    const std::size_t n = points.size();
    if (n < 3) return std::numeric_limits<float>::max();
    float d = glm::dot(p - points[0], p - points[0]);
    float sign = 1;
    // j trails i and starts at the last point, so the closing edge is included.
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vec2 e = points[j] - points[i];
        const Vec2 w = p - points[i];
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // One test includes its end and the other does not, so a corner level with p counts for
        // one of its two edges, and a level edge never counts.
        const bool c1 = p.y >= points[i].y;
        const bool c2 = p.y < points[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

Bounds Polygon::bounds() const {
    return points_bounds(points);
}

float Stroke::distance(Vec2 p) const {
    if (points.empty()) return std::numeric_limits<float>::max();
    // Seeding with the first point makes a single-point stroke a round dot.
    float d = glm::length(p - points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        d = std::min(d, segment_distance(p, points[i - 1], points[i]));
    return d - radius;
}

Bounds Stroke::bounds() const {
    return grow(points_bounds(points), radius);
}

Polygon regular_polygon(Vec2 centre, float radius, int sides, float rotation) {
    Polygon poly;
    for (int i = 0; i < sides; ++i) {
        // Taking off a quarter turn puts the first corner at the top, as y runs down. Four sides
        // give top, right, bottom, left.
        const float a = rotation - std::numbers::pi_v<float> / 2 +
                        2 * std::numbers::pi_v<float> * static_cast<float>(i) / sides;
        poly.points.push_back(centre + radius * Vec2(std::cos(a), std::sin(a)));
    }
    return poly;
}

Polygon star(Vec2 centre, float outer, float inner, int points, float rotation) {
    Polygon poly;
    for (int i = 0; i < points * 2; ++i) {
        const float a = rotation - std::numbers::pi_v<float> / 2 +
                        std::numbers::pi_v<float> * static_cast<float>(i) / points;
        const float r = i % 2 == 0 ? outer : inner;
        poly.points.push_back(centre + r * Vec2(std::cos(a), std::sin(a)));
    }
    return poly;
}

Polygon diamond(Vec2 centre, float half_width, float half_height) {
    return Polygon{{centre + Vec2(0, -half_height), centre + Vec2(half_width, 0),
                    centre + Vec2(0, half_height), centre + Vec2(-half_width, 0)}};
}

Polygon heart(Vec2 centre, float size) {
    // The classic parametric heart, scaled so its width is about `size`.
    Polygon poly;
    constexpr int kSteps = 48;
    const float k = size / 34.0f;
    for (int i = 0; i < kSteps; ++i) {
        const float t = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSteps;
        const float s = std::sin(t);
        const float x = 16 * s * s * s;
        const float y =
            13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve has y upwards, so it is negated. Its y runs from -17 at the tip to about 12 at
        // the lobes, and the -2 turns that into about -14 to 15, nearly centred.
        poly.points.push_back(centre + k * Vec2(x, -y - 2));
    }
    return poly;
}

std::vector<Vec2> curve(Vec2 a, Vec2 control, Vec2 b, int segments) {
    std::vector<Vec2> pts;
    pts.reserve(static_cast<std::size_t>(segments) + 1);
    // Both ends are included, hence segments + 1 points. `segments` must be at least 1, or t
    // becomes 0/0.
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / segments;
        const float u = 1 - t;
        pts.push_back(u * u * a + 2 * u * t * control + t * t * b);
    }
    return pts;
}

std::vector<Vec2> arc_points(Vec2 centre, float radius, float from, float to, int segments) {
    std::vector<Vec2> pts;
    pts.reserve(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        // The angles are not wrapped, unlike in Arc: `to` below `from` runs the other way, and
        // more than a turn is allowed.
        const float a = from + (to - from) * static_cast<float>(i) / segments;
        pts.push_back(centre + radius * Vec2(std::cos(a), std::sin(a)));
    }
    return pts;
}

}  // namespace manja::art
