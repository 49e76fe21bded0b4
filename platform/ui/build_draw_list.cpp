/*
 * Fills a draw list in three steps: collect the root canvases, walk each one so its elements
 * append quads, then turn glyph texture coordinates from pixels into fractions. The walk may run
 * twice, because emitting text can add glyphs to the atlas and restart it.
 */
#include "platform/ui/build_draw_list.hpp"

#include "platform/ui/layout_walk.hpp"

namespace manja::ui {
namespace {

void emit_all(const WalkSettings& settings, Fonts& fonts, DrawList& out) {
    DrawContext ctx{out, fonts};
    for (Canvas* canvas : out.canvas_scratch) {
        CanvasDraw draw;
        draw.canvas = canvas;
        draw.sort_order = canvas->sort_order;
        draw.first = static_cast<std::uint32_t>(out.quads.size());
        draw.scale = canvas->scale_for(settings.screen_width, settings.screen_height);
        walk_canvas(*canvas, settings, [&](const ElementState& s, std::span<Element* const> els) {
            // Two passes over one object's elements put effects after its graphics, whatever order
            // the components were added in.
            for (Element* e : els) {
                if (!e->draws_last()) e->emit(s, ctx);
            }
            for (Element* e : els) {
                if (e->draws_last()) e->emit(s, ctx);
            }
        });
        // Everything appended since first belongs to this canvas: if the list grew from 40 quads
        // to 65, first is 40 and count 25.
        draw.count = static_cast<std::uint32_t>(out.quads.size()) - draw.first;
        out.canvases.push_back(draw);
    }
}

}  // namespace

void build_draw_list(World& world, int screen_width, int screen_height, DrawList& out) {
    build_draw_list(world, screen_width, screen_height, Fonts::shared(), out);
}

void build_draw_list(World& world, int screen_width, int screen_height, Fonts& fonts,
                     DrawList& out) {
    out.clear();
    out.screen_width = screen_width;
    out.screen_height = screen_height;
    if (screen_width <= 0 || screen_height <= 0) return;
    Canvas::collect(world, out.canvas_scratch);
    const WalkSettings settings{screen_width, screen_height, world.unscaled_time()};

    FontAtlas& atlas = fonts.atlas();
    const std::uint32_t generation = atlas.generation();
    emit_all(settings, fonts, out);
    if (atlas.generation() != generation) {
        // The atlas filled up and started over part way: draw again with only this frame's
        // glyphs in it.
        out.quads.clear();
        // Only these two are emptied: DrawList::clear() would also zero the screen size, and
        // canvas_scratch must keep the canvases for the second walk.
        out.canvases.clear();
        emit_all(settings, fonts, out);
    }

    // Glyph quads carry atlas pixels until the atlas's size is final.
    const art::Image* atlas_image = &atlas.image();
    const float inv_w = 1.0f / static_cast<float>(atlas_image->width);
    const float inv_h = 1.0f / static_cast<float>(atlas_image->height);
    for (DrawQuad& q : out.quads) {
        // Glyph quads are recognised by their picture's address. On an atlas 512 wide, pixel 128
        // becomes 0.25; other quads already hold fractions.
        if (q.texture != atlas_image) continue;
        for (Vec2& uv : q.uv) uv *= Vec2(inv_w, inv_h);
    }
}

}  // namespace manja::ui
