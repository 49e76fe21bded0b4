/*
 * Turns rects and fans from element space into draw-list quads, sending each corner through the
 * element's to_screen map. Each quad also takes the element's clip, so later stages need no
 * ElementState. Empty rects and fans of fewer than three points add nothing.
 */
#include "platform/ui/quad_builder.hpp"

namespace manja::ui {
namespace {

// Leaves position and uv for the caller to fill in.
DrawQuad& new_quad(DrawList& list, const ElementState& s, const art::Image* texture, Vec4 color) {
    DrawQuad& q = list.quads.emplace_back();
    q.texture = texture;
    q.color = color;
    q.clipped = s.clipped;
    q.clip = s.clip;
    return q;
}

// A side of zero length takes u0 or v0 instead of dividing by zero. With v0 = 1 and v1 = 0, a
// point a quarter of the way up gets v = 0.75.
Vec2 uv_at(Vec2 p, const Rect& r, const UvBox& uv) {
    const Vec2 t{r.size.x != 0 ? (p.x - r.min.x) / r.size.x : 0,
                 r.size.y != 0 ? (p.y - r.min.y) / r.size.y : 0};
    return {uv.u0 + (uv.u1 - uv.u0) * t.x, uv.v0 + (uv.v1 - uv.v0) * t.y};
}

}  // namespace

void push_rect(DrawList& list, const ElementState& s, const Rect& r, const UvBox& uv,
               const art::Image* texture, Vec4 color) {
    // Insets larger than the parent can make a size negative; such a rect is dropped, not drawn
    // mirrored.
    if (r.size.x <= 0 || r.size.y <= 0) return;
    DrawQuad& q = new_quad(list, s, texture, color);
    const Vec2 lo = r.min, hi = r.max();
    // Corners go bottom-left, bottom-right, top-right, top-left; uv below must keep the same
    // order.
    q.position = {s.to_screen.apply(lo), s.to_screen.apply({hi.x, lo.y}), s.to_screen.apply(hi),
                  s.to_screen.apply({lo.x, hi.y})};
    q.uv = {Vec2(uv.u0, uv.v0), Vec2(uv.u1, uv.v0), Vec2(uv.u1, uv.v1), Vec2(uv.u0, uv.v1)};
}

void push_fan(DrawList& list, const ElementState& s, std::span<const Vec2> points, const Rect& r,
              const UvBox& uv, const art::Image* texture, Vec4 color) {
    if (points.size() < 3) return;
    const Vec2 c = points[0];
    // Two fan triangles per quad: (c, a, b) and (c, b, d) are the quad (c, a, b, d).
    for (std::size_t i = 1; i + 1 < points.size(); i += 2) {
        const Vec2 a = points[i];
        const Vec2 b = points[i + 1];
        // With an odd triangle count the last quad repeats b, so its second triangle has no area:
        // five points give (0, 1, 2, 3) and (0, 3, 4, 4).
        const Vec2 d = i + 2 < points.size() ? points[i + 2] : b;
        DrawQuad& q = new_quad(list, s, texture, color);
        q.position = {s.to_screen.apply(c), s.to_screen.apply(a), s.to_screen.apply(b),
                      s.to_screen.apply(d)};
        q.uv = {uv_at(c, r, uv), uv_at(a, r, uv), uv_at(b, r, uv), uv_at(d, r, uv)};
    }
}

void push_fan(DrawList& list, const ElementState& s, std::span<const Vec2> points,
              std::span<const Vec2> uvs, const art::Image* texture, Vec4 color) {
    // Points and uvs are read with the same indices, so their counts must match.
    if (points.size() < 3 || uvs.size() != points.size()) return;
    for (std::size_t i = 1; i + 1 < points.size(); i += 2) {
        const std::size_t d = i + 2 < points.size() ? i + 2 : i + 1;
        DrawQuad& q = new_quad(list, s, texture, color);
        q.position = {s.to_screen.apply(points[0]), s.to_screen.apply(points[i]),
                      s.to_screen.apply(points[i + 1]), s.to_screen.apply(points[d])};
        q.uv = {uvs[0], uvs[i], uvs[i + 1], uvs[d]};
    }
}

}  // namespace manja::ui
