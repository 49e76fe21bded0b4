#pragma once
// Flat shapes as signed distance functions, for anti-aliased drawing on a Canvas. Coordinates are
// canvas units: x to the right, y downwards, one unit = the canvas height. Each shape answers its
// signed distance (negative inside) and the box that holds it.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/math.hpp"

namespace manja::art {

struct Bounds {
    Vec2 lo{0};
    Vec2 hi{0};
};

inline Bounds unite(Bounds a, Bounds b) {
    return {glm::min(a.lo, b.lo), glm::max(a.hi, b.hi)};
}
inline Bounds grow(Bounds b, float by) {
    return {b.lo - Vec2(by), b.hi + Vec2(by)};
}
inline Bounds everywhere() {
    const float big = 1e6f;
    return {Vec2(-big), Vec2(big)};
}

inline Vec2 rotate(Vec2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

struct Circle {
    Vec2 centre{0};
    float radius = 0;
    float distance(Vec2 p) const { return glm::length(p - centre) - radius; }
    Bounds bounds() const { return {centre - Vec2(radius), centre + Vec2(radius)}; }
};

// Approximate distance (exact on the axes), which is all anti-aliasing needs.
struct Ellipse {
    Vec2 centre{0};
    Vec2 radii{1};
    float distance(Vec2 p) const {
        const Vec2 q = p - centre;
        const float k0 = glm::length(q / radii);
        const float k1 = glm::length(q / (radii * radii));
        if (k1 < 1e-9f) return -std::min(radii.x, radii.y);
        return k0 * (k0 - 1) / k1;
    }
    Bounds bounds() const { return {centre - radii, centre + radii}; }
};

// Rectangle with optional rounded corners, turned by `angle` radians about its centre.
struct Box {
    Vec2 centre{0};
    Vec2 half{0};
    float corner = 0;
    float angle = 0;
    float distance(Vec2 p) const {
        Vec2 q = p - centre;
        if (angle != 0) q = rotate(q, -angle);
        const Vec2 d = glm::abs(q) - half + Vec2(corner);
        return glm::length(glm::max(d, Vec2(0))) + std::min(std::max(d.x, d.y), 0.0f) - corner;
    }
    Bounds bounds() const {
        const float r = angle == 0 ? 0 : glm::length(half);
        const Vec2 h = angle == 0 ? half : Vec2(r);
        return {centre - h, centre + h};
    }
};

struct Capsule {
    Vec2 a{0};
    Vec2 b{0};
    float radius = 0;
    float distance(Vec2 p) const {
        const Vec2 pa = p - a, ba = b - a;
        const float len2 = glm::dot(ba, ba);
        const float h = len2 > 0 ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
        return glm::length(pa - ba * h) - radius;
    }
    Bounds bounds() const { return grow({glm::min(a, b), glm::max(a, b)}, radius); }
};

struct Ring {
    Vec2 centre{0};
    float radius = 0;
    float half_width = 0;
    float distance(Vec2 p) const {
        return std::fabs(glm::length(p - centre) - radius) - half_width;
    }
    Bounds bounds() const {
        const float r = radius + half_width;
        return {centre - Vec2(r), centre + Vec2(r)};
    }
};

// Part of a ring from angle `from` to `to` (radians, measured from +x towards +y, i.e. clockwise
// on the picture), with round ends.
struct Arc {
    Vec2 centre{0};
    float radius = 0;
    float half_width = 0;
    float from = 0;
    float to = 0;
    float distance(Vec2 p) const;
    Bounds bounds() const { return Ring{centre, radius, half_width}.bounds(); }
};

// Any simple polygon, either winding.
struct Polygon {
    std::vector<Vec2> points;
    float distance(Vec2 p) const;
    Bounds bounds() const;
};

// A polyline drawn with a round pen of the given radius.
struct Stroke {
    std::vector<Vec2> points;
    float radius = 0;
    float distance(Vec2 p) const;
    Bounds bounds() const;
};

// A band across the whole picture: the points whose distance from the line through `point` along
// `direction` is below `half_width`.
struct Band {
    Vec2 point{0};
    Vec2 direction{1, 0};
    float half_width = 0;
    float distance(Vec2 p) const {
        const Vec2 n = glm::normalize(Vec2(-direction.y, direction.x));
        return std::fabs(glm::dot(p - point, n)) - half_width;
    }
    Bounds bounds() const { return everywhere(); }
};

// The side of a line to the left of `direction` as the picture shows it (y down).
struct HalfPlane {
    Vec2 point{0};
    Vec2 direction{1, 0};
    float distance(Vec2 p) const {
        const Vec2 n = glm::normalize(Vec2(direction.y, -direction.x));
        return glm::dot(p - point, n);
    }
    Bounds bounds() const { return everywhere(); }
};

template <class A, class B>
struct Union {
    A a;
    B b;
    float distance(Vec2 p) const { return std::min(a.distance(p), b.distance(p)); }
    Bounds bounds() const { return unite(a.bounds(), b.bounds()); }
};

template <class A, class B>
struct Intersection {
    A a;
    B b;
    float distance(Vec2 p) const { return std::max(a.distance(p), b.distance(p)); }
    Bounds bounds() const {
        const Bounds x = a.bounds(), y = b.bounds();
        return {glm::max(x.lo, y.lo), glm::min(x.hi, y.hi)};
    }
};

// `a` with `b` cut away.
template <class A, class B>
struct Difference {
    A a;
    B b;
    float distance(Vec2 p) const { return std::max(a.distance(p), -b.distance(p)); }
    Bounds bounds() const { return a.bounds(); }
};

// A shape grown (positive) or shrunk (negative) by a margin; growing also rounds its corners.
template <class S>
struct Offset {
    S shape;
    float by = 0;
    float distance(Vec2 p) const { return shape.distance(p) - by; }
    Bounds bounds() const { return grow(shape.bounds(), std::max(by, 0.0f)); }
};

// The outline of a shape as a line of the given half width.
template <class S>
struct Outline {
    S shape;
    float half_width = 0;
    float distance(Vec2 p) const { return std::fabs(shape.distance(p)) - half_width; }
    Bounds bounds() const { return grow(shape.bounds(), half_width); }
};

template <class S>
struct Rotated {
    S shape;
    Vec2 pivot{0};
    float angle = 0;
    float distance(Vec2 p) const { return shape.distance(pivot + rotate(p - pivot, -angle)); }
    Bounds bounds() const {
        const Bounds b = shape.bounds();
        Bounds out{Vec2(std::numeric_limits<float>::max()),
                   Vec2(-std::numeric_limits<float>::max())};
        for (Vec2 corner : {b.lo, b.hi, Vec2(b.lo.x, b.hi.y), Vec2(b.hi.x, b.lo.y)}) {
            const Vec2 q = pivot + rotate(corner - pivot, angle);
            out = unite(out, {q, q});
        }
        return out;
    }
};

// Shape makers.
Polygon regular_polygon(Vec2 centre, float radius, int sides, float rotation = 0);
// Star with `points` tips; the first tip points up.
Polygon star(Vec2 centre, float outer, float inner, int points, float rotation = 0);
// Diamond with its four corners on the axes through the centre.
Polygon diamond(Vec2 centre, float half_width, float half_height);
// Heart whose width is about `size`, point downwards.
Polygon heart(Vec2 centre, float size);
// Points of a quadratic curve from a through the pull of `control` to b.
std::vector<Vec2> curve(Vec2 a, Vec2 control, Vec2 b, int segments = 16);
// Points of a circular arc (radians, clockwise on the picture).
std::vector<Vec2> arc_points(Vec2 centre, float radius, float from, float to, int segments = 16);

}  // namespace manja::art
