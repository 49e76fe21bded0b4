/*
 * Checks the step that turns the UI's quads into vertices and batches for drawing. The input
 * measures y up from the bottom of the screen, and the output measures it down from the top. Quads
 * keep their painting order, so neighbours join a batch when texture and clip agree, and a later
 * quad with the same texture starts a new one.
 */
#include "platform/render/ui_draw_list.hpp"

#include <gtest/gtest.h>

#include "platform/render/ui_pass.hpp"
#include "platform/ui/draw_list.hpp"

namespace manja::render {
namespace {

// Corners run from bottom left to bottom right, top right and top left, with v 1 along the bottom
// edge.
ui::DrawQuad quad(const art::Image* tex, float x0, float y0, float x1, float y1) {
    ui::DrawQuad q;
    q.texture = tex;
    q.position = {Vec2(x0, y0), Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y1)};
    q.uv = {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)};
    return q;
}

TEST(UiLayer, FlipsToTopLeftPixelsAndBatchesNeighboursOnly) {
    const art::Image atlas(4, 4), sprite(2, 2);
    ui::DrawList in;
    in.screen_width = 200;
    in.screen_height = 100;
    in.quads = {quad(&atlas, 0, 0, 10, 20), quad(&atlas, 20, 0, 30, 20),
                quad(&sprite, 0, 80, 50, 100), quad(&atlas, 0, 0, 5, 5)};
    UiDrawList out;
    convert_ui_draw_list(in, &atlas, 7, out);
    ASSERT_EQ(out.quad_count(), 4u);
    // Painting order is kept: atlas, atlas | sprite | atlas.
    ASSERT_EQ(out.batches().size(), 3u);
    // Two quads of 6 vertices each, which is why the sprite's first vertex is number 12 below.
    EXPECT_EQ(out.batches()[0].count, 12u);
    EXPECT_EQ(out.batches()[0].version, 7u) << "the atlas carries its version";
    EXPECT_EQ(out.batches()[1].texture, &sprite);
    EXPECT_EQ(out.batches()[1].version, 0u);
    // A quad at the bottom of the screen (y up) lands at the bottom rows (y down).
    const UiVertex& first = out.vertices()[0];
    EXPECT_EQ(first.position, Vec2(0, 100));
    // The sprite's lower edge is at y 80 of 100, so it lands on row 100 - 80 = 20.
    EXPECT_EQ(out.vertices()[12].position, Vec2(0, 20));
}

TEST(UiLayer, ClipRectsBecomeScissorBoxesAndSplitBatches) {
    const art::Image atlas(4, 4);
    ui::DrawList in;
    in.screen_width = 200;
    in.screen_height = 100;
    auto a = quad(&atlas, 0, 0, 10, 10);
    // Same place and same texture as a, so the clip alone can split the batch.
    auto b = a;
    b.clipped = true;
    b.clip = {10, 20, 60, 90};  // x 10..60, y 20..90 from the bottom
    auto gone = a;
    gone.clipped = true;
    gone.clip = {10, 20, 10, 90};  // empty: nothing shows
    in.quads = {a, b, gone};
    UiDrawList out;
    convert_ui_draw_list(in, &atlas, 1, out);
    ASSERT_EQ(out.batches().size(), 2u);
    EXPECT_FALSE(out.batches()[0].clip.active());
    const UiClip c = out.batches()[1].clip;
    // Left 10, top 100 - 90 = 10, width 60 - 10 = 50, height 90 - 20 = 70.
    EXPECT_EQ(c, (UiClip{10, 10, 50, 70}));
    // The quad with a clip of zero width is dropped and gets no vertices.
    EXPECT_EQ(out.quad_count(), 2u);
}

}  // namespace
}  // namespace manja::render
