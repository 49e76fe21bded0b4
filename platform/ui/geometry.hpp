#pragma once
// 2D geometry of the UI: rects in an element's own space, screen-aligned clip rects, and the
// affine map from an element's space to screen pixels.

#include <algorithm>
#include <cmath>

#include "platform/core/math.hpp"

namespace manja::ui {

// A rect by its bottom-left corner and size, y up.
struct Rect {
    Vec2 min{0};
    Vec2 size{0};

    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    // The point at normalised place `t` ((0,0) bottom-left, (1,1) top-right).
    Vec2 at(Vec2 t) const { return min + size * t; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Screen pixels, origin bottom-left, y up; a clip region for scrolled content.
struct ScreenRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool contains(Vec2 p) const { return p.x >= x0 && p.y >= y0 && p.x <= x1 && p.y <= y1; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    ScreenRect intersect(const ScreenRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// p -> origin + x_axis * p.x + y_axis * p.y
struct Affine2 {
    Vec2 x_axis{1, 0};
    Vec2 y_axis{0, 1};
    Vec2 origin{0, 0};

    Vec2 apply(Vec2 p) const { return origin + x_axis * p.x + y_axis * p.y; }
    Vec2 apply_vector(Vec2 v) const { return x_axis * v.x + y_axis * v.y; }
    // this after `inner`: apply(inner.apply(p)).
    Affine2 operator*(const Affine2& inner) const {
        return {apply_vector(inner.x_axis), apply_vector(inner.y_axis), apply(inner.origin)};
    }
    float determinant() const { return x_axis.x * y_axis.y - x_axis.y * y_axis.x; }
    // The point whose image is `q`; nothing sensible for a collapsed map (zero scale).
    bool invert(Vec2 q, Vec2& p) const {
        const float det = determinant();
        if (std::abs(det) < 1e-12f) return false;
        const Vec2 d = q - origin;
        p = {(d.x * y_axis.y - d.y * y_axis.x) / det, (x_axis.x * d.y - x_axis.y * d.x) / det};
        return true;
    }
    Vec2 invert_vector(Vec2 v) const {
        Vec2 p;
        const Affine2 linear{x_axis, y_axis, {0, 0}};
        return linear.invert(v, p) ? p : Vec2(0);
    }
    bool axis_aligned() const { return x_axis.y == 0 && y_axis.x == 0; }

    static Affine2 translation(Vec2 t) { return {{1, 0}, {0, 1}, t}; }
    // Scale, then rotation by `degrees` counter-clockwise, then translation.
    static Affine2 place(Vec2 t, float degrees, Vec2 scale) {
        if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, t};
        const float r = glm::radians(degrees);
        const float c = std::cos(r), s = std::sin(r);
        return {Vec2(c, s) * scale.x, Vec2(-s, c) * scale.y, t};
    }
};

// The screen-aligned box around the image of `r`.
inline ScreenRect screen_bounds(const Affine2& a, const Rect& r) {
    const Vec2 p[4] = {a.apply(r.min), a.apply({r.max().x, r.min.y}), a.apply(r.max()),
                       a.apply({r.min.x, r.max().y})};
    ScreenRect b{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const Vec2& q : p) {
        b.x0 = std::min(b.x0, q.x);
        b.y0 = std::min(b.y0, q.y);
        b.x1 = std::max(b.x1, q.x);
        b.y1 = std::max(b.y1, q.y);
    }
    return b;
}

}  // namespace manja::ui
