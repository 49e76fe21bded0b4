#pragma once
// What the renderer draws of the UI each frame: for every active canvas, back to front, a run of
// textured quads in screen pixels.
//
// Conventions:
// - Positions are screen pixels with the origin at the bottom-left corner and y up (as input
//   positions are). Corners go bottom-left, bottom-right, top-right, top-left for a plain
//   rect; draw each quad as the triangles (0, 1, 2) and (0, 2, 3). Filled images and shines
//   use other convex quads (some with two equal corners) in the same order.
// - Texture coordinates are 0..1 with (0, 0) at the top-left pixel of the picture (art::Image
//   rows go from the top).
// - `texture` is the picture to sample: a sprite, a raw image's picture, the glyph atlas
//   (Fonts::atlas().image(), white with coverage in alpha) or the shine ramp; null means plain
//   white (a solid colour). Pictures are immutable while shared; the glyph atlas changes, so
//   upload it again whenever FontAtlas::version() differs from the one uploaded.
// - `color` multiplies the texel; straight (not premultiplied) alpha, blend src-alpha /
//   one-minus-src-alpha.
// - When `clipped` is set the quad is drawn only inside `clip` (a scissor rect in the same
//   screen pixels).
// - Quads of one canvas are in painting order; keep it (batch only neighbours that share a
//   texture and a clip).

#include <array>
#include <cstdint>
#include <vector>

#include "platform/art/image.hpp"
#include "platform/core/math.hpp"
#include "platform/ui/geometry.hpp"

namespace manja::ui {

class Canvas;

struct DrawQuad {
    const art::Image* texture = nullptr;
    std::array<Vec2, 4> position{};
    std::array<Vec2, 4> uv{};
    Vec4 color{1};
    bool clipped = false;
    ScreenRect clip{};
};

struct CanvasDraw {
    const Canvas* canvas = nullptr;
    int sort_order = 0;
    std::uint32_t first = 0;  // range in DrawList::quads
    std::uint32_t count = 0;
    float scale = 1;  // screen pixels per canvas unit
};

struct DrawList {
    int screen_width = 0;
    int screen_height = 0;
    std::vector<DrawQuad> quads;
    std::vector<CanvasDraw> canvases;     // back to front
    std::vector<Canvas*> canvas_scratch;  // the builder's own, kept for reuse

    // Keeps the storage, so a list reused every frame stops allocating.
    void clear() {
        quads.clear();
        canvases.clear();
        screen_width = screen_height = 0;
    }
};

}  // namespace manja::ui
