#pragma once
// Turns shapes in an element's space into draw-list quads.

#include <span>

#include "platform/ui/draw_list.hpp"
#include "platform/ui/element.hpp"

namespace manja::ui {

// Texture coordinates of a rect's corners: u0, v0 at its bottom-left, u1, v1 at its top-right
// (v counts from the picture's top, so a whole picture is {0, 1, 1, 0}).
struct UvBox {
    float u0 = 0, v0 = 1, u1 = 1, v1 = 0;
};

// A rect of element space with the given texture coordinates.
void push_rect(DrawList& list, const ElementState& s, const Rect& r, const UvBox& uv,
               const art::Image* texture, Vec4 color);

// A convex polygon of element space given as a fan: points[0] joined to each edge of
// points[1..]. Texture coordinates follow from `r` mapped to `uv`.
void push_fan(DrawList& list, const ElementState& s, std::span<const Vec2> points, const Rect& r,
              const UvBox& uv, const art::Image* texture, Vec4 color);

// The same with a texture coordinate given for each point.
void push_fan(DrawList& list, const ElementState& s, std::span<const Vec2> points,
              std::span<const Vec2> uvs, const art::Image* texture, Vec4 color);

}  // namespace manja::ui
