// What the renderer is handed: quads in screen pixels, fills, glyphs and the atlas.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/canvas_group.hpp"
#include "platform/ui/fill_geometry.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/text.hpp"
#include "ui_fixture.hpp"

namespace manja::ui {
namespace {

using test::UiScene;

// Adds up the triangles that share points[0]. Writing the bound as i + 1 < count, not i < count -
// 1, keeps an empty fan from wrapping the unsigned count, so fewer than three points give 0.
float fan_area(const RadialFan& fan) {
    float area = 0;
    for (std::size_t i = 1; i + 1 < fan.count; ++i) {
        const Vec2 a = fan.points[i] - fan.points[0], b = fan.points[i + 1] - fan.points[0];
        area += 0.5f * std::abs(a.x * b.y - a.y * b.x);
    }
    return area;
}

TEST(Fill, RadialFillsSweepFromTheirEdge) {
    const Rect r{{0, 0}, {100, 100}};
    struct Case {
        FillOrigin origin;
        bool clockwise;
        float amount;
        float area;
        Vec2 inside;  // a point the filled part covers
    };
    // The sweep starts at the middle of the named edge and turns about the centre. Clockwise from
    // the bottom it heads left, so a quarter covers x and y below 50, which is 2500 of 10000.
    // Clockwise from the left, three quarters leave out only the bottom-left corner.
    const Case cases[] = {
        {FillOrigin::Bottom, true, 0.25f, 2500, {20, 20}},   // bottom-left quarter
        {FillOrigin::Bottom, false, 0.25f, 2500, {80, 20}},  // bottom-right quarter
        {FillOrigin::Bottom, true, 0.5f, 5000, {20, 80}},    // left half
        {FillOrigin::Top, true, 0.5f, 5000, {80, 20}},       // right half
        {FillOrigin::Left, true, 0.75f, 7500, {80, 80}},
        {FillOrigin::Bottom, true, 1, 10000, {90, 10}},
    };
    for (const Case& c : cases) {
        const RadialFan fan = radial_fill(r, c.origin, c.clockwise, c.amount);
        EXPECT_NEAR(fan_area(fan), c.area, 1) << static_cast<int>(c.origin) << " " << c.amount;
        EXPECT_EQ(fan.points[0], Vec2(50, 50));
        bool covered = false;
        for (std::size_t i = 1; i + 1 < fan.count; ++i) {
            const Vec2 a = fan.points[0], b = fan.points[i], d = fan.points[i + 1];
            auto side = [](Vec2 p, Vec2 q, Vec2 x) {
                return (q.x - p.x) * (x.y - p.y) - (q.y - p.y) * (x.x - p.x);
            };
            const float s1 = side(a, b, c.inside), s2 = side(b, d, c.inside),
                        s3 = side(d, a, c.inside);
            // The point is in a triangle when the three cross products agree in sign, and
            // accepting either sign handles fans wound in either direction. Zero has to count: a
            // point such as {90, 10} lies on the line from the centre to a corner, which is an
            // edge of the triangles beside it.
            covered = covered || (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
        }
        EXPECT_TRUE(covered) << static_cast<int>(c.origin) << " " << c.amount;
    }
    // Nothing to fill gives no points at all, not even the centre.
    EXPECT_EQ(radial_fill(r, FillOrigin::Bottom, true, 0).count, 0u);
}

TEST(Fill, ImagesDrawTheirFilledPart) {
    UiScene ui;
    Image& img = *ui.panel("Health", {0, 0}, {400, 50}).get_component<Image>();
    img.fill_method = FillMethod::Horizontal;
    img.fill_amount = 0.25f;
    DrawList list;
    build_draw_list(ui.world, 1920, 1080, list);
    ASSERT_EQ(list.quads.size(), 1u);
    // This refers into the list and is stale after the next build, so the later checks index the
    // list again.
    const DrawQuad& q = list.quads[0];
    EXPECT_FLOAT_EQ(q.position[0].x, 0);
    EXPECT_FLOAT_EQ(q.position[1].x, 100);
    EXPECT_FLOAT_EQ(q.uv[1].x, 0.25f);  // the picture is cut, not squeezed

    img.fill_origin = FillOrigin::Right;
    build_draw_list(ui.world, 1920, 1080, list);
    // From the right, the last quarter of 400 is kept: x 300 to 400, with u from 0.75 to 1.
    EXPECT_FLOAT_EQ(list.quads[0].position[0].x, 300);
    EXPECT_FLOAT_EQ(list.quads[0].uv[0].x, 0.75f);

    img.fill_method = FillMethod::Radial360;
    img.fill_amount = 0.6f;
    build_draw_list(ui.world, 1920, 1080, list);
    // A sweep of more than half cannot be drawn as a single quad. The exact number is left open.
    EXPECT_GE(list.quads.size(), 2u);
    img.fill_amount = 0;
    build_draw_list(ui.world, 1920, 1080, list);
    // An empty fill adds no quad, not one of zero area.
    EXPECT_TRUE(list.quads.empty());
}

TEST(DrawList, ScreenPixelsWithYUpAndTopLeftTextureOrigin) {
    UiScene ui;
    auto tex = std::make_shared<art::Image>(8, 8);
    GameObject& top = ui.panel("Top", {0, 1}, {100, 50});
    top.get_component<Image>()->sprite = tex;
    DrawList list;
    build_draw_list(ui.world, 1280, 720, list);
    ASSERT_EQ(list.quads.size(), 1u);
    const DrawQuad& q = list.quads[0];
    const float s = 720.0f / 1080;
    EXPECT_EQ(q.texture, tex.get());
    EXPECT_NEAR(q.position[0].x, 0, 1e-3);  // bottom-left
    // At a scale of 0.6667 the 50 units become 33.3 pixels, so the bottom edge is at about 686.7.
    EXPECT_NEAR(q.position[0].y, 720 - 50 * s, 1e-3);
    EXPECT_NEAR(q.position[2].y, 720, 1e-3);  // top-right at the top of the screen
    EXPECT_EQ(q.uv[0], Vec2(0, 1));           // bottom-left of the picture
    EXPECT_EQ(q.uv[2], Vec2(1, 0));           // top-right: the first row
    EXPECT_EQ(list.canvases.size(), 1u);
    EXPECT_FLOAT_EQ(list.canvases[0].scale, s);

    // A raw image shows the part of its picture it is told to.
    auto& raw = ui.rect("Sky", {0.5f, 0.5f}, {100, 100}).add_component<RawImage>();
    raw.texture = tex;
    // The rect is a corner and a size, so u runs from 0.5 to 1.5. It is passed on without being
    // clamped to 1, and v is still flipped as for a plain image.
    raw.uv_rect = {{0.5f, 0}, {1, 1}};  // scrolled half a picture
    build_draw_list(ui.world, 1280, 720, list);
    EXPECT_EQ(list.quads.back().uv[0], Vec2(0.5f, 1));
    EXPECT_EQ(list.quads.back().uv[2], Vec2(1.5f, 0));
}

TEST(DrawList, AlphaGroupsHiddenObjectsAndCanvasesWithoutRects) {
    UiScene ui;
    GameObject& dialog = ui.panel("Dialog", {0.5f, 0.5f}, {400, 400});
    dialog.get_component<Image>()->color = {1, 1, 1, 0.5f};
    dialog.add_component<CanvasGroup>().alpha = 0.5f;
    ui.panel("Inner", {0.5f, 0.5f}, {100, 100}, {0, 0}, &dialog);
    // Without a rect an object fills its parent.
    GameObject& shade = ui.world.create("Shade", &ui.canvas_object.transform());
    shade.add_component<Image>().color = {0, 0, 0, 1};

    DrawList list;
    build_draw_list(ui.world, 1920, 1080, list);
    ASSERT_EQ(list.quads.size(), 3u);
    // The image's own alpha of 0.5 times the group's 0.5. The inner panel is opaque itself and
    // takes only the group's 0.5.
    EXPECT_FLOAT_EQ(list.quads[0].color.a, 0.25f);
    EXPECT_FLOAT_EQ(list.quads[1].color.a, 0.5f);
    EXPECT_EQ(list.quads[2].position[0], Vec2(0, 0));
    EXPECT_EQ(list.quads[2].position[2], Vec2(1920, 1080));

    dialog.get_component<Image>()->color.a = 0;  // invisible: not drawn
    shade.set_active(false);
    build_draw_list(ui.world, 1920, 1080, list);
    // The inner panel is what remains: an image with zero alpha is dropped from the list, but its
    // children are still drawn.
    EXPECT_EQ(list.quads.size(), 1u);

    // A disabled canvas takes everything under it out of the list, along with its own entry.
    ui.canvas.set_enabled(false);
    build_draw_list(ui.world, 1920, 1080, list);
    EXPECT_TRUE(list.canvases.empty());
    EXPECT_TRUE(list.quads.empty());
}

TEST(DrawList, LabelsDrawOneQuadPerVisibleGlyphFromTheAtlas) {
    UiScene ui;
    GameObject& label = ui.rect("Settings_TXT", {0.5f, 0.5f}, {800, 100});
    auto& text = label.add_component<Text>("Configurações");
    text.font_size = 48;
    text.color = {1, 1, 0, 1};
    // This atlas is shared across the process and may already hold glyphs, so versions are
    // compared with each other and not with a fixed number.
    FontAtlas& atlas = Fonts::shared().atlas();

    DrawList list;
    build_draw_list(ui.world, 1920, 1080, list);
    // The word has 13 characters in 15 bytes, since ç and õ take two each in UTF-8. Counting bytes
    // would give the wrong number of quads.
    ASSERT_EQ(list.quads.size(), 13u);
    const std::uint64_t version = atlas.version();
    float last_x = -1;
    for (const DrawQuad& q : list.quads) {
        EXPECT_EQ(q.texture, &atlas.image());
        EXPECT_EQ(q.color, text.color);
        for (const Vec2& uv : q.uv) {
            EXPECT_GE(uv.x, 0);
            EXPECT_LE(uv.x, 1);
            EXPECT_GE(uv.y, 0);
            EXPECT_LE(uv.y, 1);
        }
        EXPECT_GT(q.position[0].x, last_x);  // left to right
        last_x = q.position[0].x;
        EXPECT_EQ(q.position[0].x, std::round(q.position[0].x));  // on whole pixels
    }
    // The glyphs are in the atlas: its coverage under the first glyph is not empty.
    const DrawQuad& c = list.quads[0];
    int covered = 0;
    // Corner 3 is the top-left and corner 1 the bottom-right. As v grows downwards in the picture,
    // corner 3 has the smaller values, and multiplying by the atlas size gives the pixel range to
    // scan.
    const int x0 = static_cast<int>(c.uv[3].x * atlas.image().width);
    const int y0 = static_cast<int>(c.uv[3].y * atlas.image().height);
    const int x1 = static_cast<int>(c.uv[1].x * atlas.image().width);
    const int y1 = static_cast<int>(c.uv[1].y * atlas.image().height);
    for (int y = y0; y < y1; ++y) {
        // Each comparison adds 0 or 1, so this counts pixels that are more than half covered.
        for (int x = x0; x < x1; ++x) covered += atlas.image().at(x, y).a > 128;
    }
    EXPECT_GT(covered, 10);

    // Drawing it again renders nothing new; a new size does.
    build_draw_list(ui.world, 1920, 1080, list);
    EXPECT_EQ(atlas.version(), version);
    build_draw_list(ui.world, 1280, 720, list);
    // At 720 lines the 48 units come to 32 pixels instead of 48, so the glyphs are needed at
    // another size.
    EXPECT_GT(atlas.version(), version);
    EXPECT_EQ(text.layout_count(), 1u);  // the layout is in canvas units: kept
}

TEST(DrawList, ColourTagsWinOverTheLabelColourWhichCanChangeFreely) {
    UiScene ui;
    auto& text = ui.rect("requestPopUptxt", {0.5f, 0.5f}, {900, 100})
                     .add_component<Text>("<color=red>ANA </color>OK");
    text.color = {1, 1, 1, 1};
    DrawList list;
    build_draw_list(ui.world, 1920, 1080, list);
    ASSERT_EQ(list.quads.size(), 5u);  // A N A O K: the space draws nothing
    EXPECT_EQ(list.quads[0].color, Vec4(1, 0, 0, 1));
    EXPECT_EQ(list.quads[4].color, Vec4(1, 1, 1, 1));
    text.color = {0, 0, 1, 0.5f};
    build_draw_list(ui.world, 1920, 1080, list);
    // The tag's colour replaces the label's colour entirely, alpha included: it stays at 1 while
    // the label is at 0.5.
    EXPECT_EQ(list.quads[0].color, Vec4(1, 0, 0, 1));
    EXPECT_EQ(list.quads[4].color, Vec4(0, 0, 1, 0.5f));
    // Colour is not part of the layout, so recolouring the label must not cause another one.
    EXPECT_EQ(text.layout_count(), 1u);
}

// A shadow draws each glyph once more, first, moved by its offset and in its colour, fading
// with the label.
TEST(DrawList, ShadowsGoUnderTheirGlyphs) {
    UiScene ui;
    auto& text = ui.rect("Title_TXT", {0.5f, 0.5f}, {900, 200}).add_component<Text>("MANJA");
    text.font_size = 100;
    // Drawn before the shadow is set, this gives the positions the glyphs must still have
    // afterwards.
    DrawList plain;
    build_draw_list(ui.world, 1920, 1080, plain);
    ASSERT_EQ(plain.quads.size(), 5u);

    text.shadow_color = {0, 0, 0, 0.5f};
    text.shadow_offset = {4, -6};
    text.color = {1, 1, 1, 0.8f};
    DrawList shadowed;
    build_draw_list(ui.world, 1920, 1080, shadowed);
    ASSERT_EQ(shadowed.quads.size(), 10u);
    for (std::size_t i = 0; i < 5; ++i) {
        // All the shadows come before all the glyphs, so with five letters the shadow at i belongs
        // to the glyph at i + 5.
        const DrawQuad& under = shadowed.quads[i];
        const DrawQuad& glyph = shadowed.quads[i + 5];
        // The shadow's alpha of 0.5 times the label's 0.8.
        EXPECT_EQ(under.color, Vec4(0, 0, 0, 0.4f)) << i;
        EXPECT_EQ(glyph.color, text.color) << i;
        EXPECT_EQ(glyph.position, plain.quads[i].position) << i;
        // Glyphs are placed on whole pixels, so the shift may be off by up to one.
        EXPECT_NEAR(under.position[0].x - glyph.position[0].x, 4, 1) << i;
        EXPECT_NEAR(under.position[0].y - glyph.position[0].y, -6, 1) << i;
        // Equal texture coordinates mean that the shadow reuses the glyph's slot in the atlas.
        EXPECT_EQ(under.uv, glyph.uv) << i;
    }
}

TEST(FontAtlas, GrowsKeepingSlotsThenStartsOverWhenFull) {
    // A separate instance starts with an atlas of its own, and filling it up does not disturb the
    // shared one.
    Fonts fonts;
    const FontFace* face = fonts.face(FontStyle::Normal);
    ASSERT_NE(face, nullptr);
    FontAtlas& atlas = fonts.atlas();
    const int glyph = face->glyph_index(U'W');
    // Copied, not referenced, so that the position can be compared after many more glyphs have
    // been added.
    const GlyphSlot first = atlas.glyph(*face, 0, glyph, 40);
    // Asking again must return the very same slot, hence the comparison of addresses.
    EXPECT_EQ(&atlas.glyph(*face, 0, glyph, 40), &atlas.glyph(*face, 0, glyph, 40));
    const std::uint32_t generation = atlas.generation();
    int tallest = atlas.image().height;
    // Asks for ever more sizes and characters until the generation changes, which is the sign that
    // the atlas has started over.
    for (int size = 60; size < 256 && atlas.generation() == generation; ++size) {
        for (char32_t cp = U'A'; cp <= U'z' && atlas.generation() == generation; ++cp) {
            atlas.glyph(*face, 0, face->glyph_index(cp), size);
            // Leaving right after the change keeps the restarted atlas, already back at its small
            // height, out of the measurements below.
            if (atlas.generation() != generation) break;
            tallest = std::max(tallest, atlas.image().height);
            // Four bytes per pixel: growing must enlarge the buffer together with the height.
            ASSERT_EQ(atlas.image().pixels.size(),
                      static_cast<std::size_t>(atlas.image().width) * atlas.image().height * 4);
        }
        // Without this guard, the request for the old glyph would add a second one to the
        // restarted atlas and break the count of 1 at the end.
        if (atlas.generation() == generation) {
            const GlyphSlot& again = atlas.glyph(*face, 0, glyph, 40);
            ASSERT_EQ(again.x, first.x);  // growing keeps every glyph where it was
            ASSERT_EQ(again.y, first.y);
        }
    }
    // The atlas must have grown to its full height before it gave up its slots.
    EXPECT_EQ(tallest, FontAtlas::kMaxHeight);
    ASSERT_NE(atlas.generation(), generation);  // full: started over
    EXPECT_EQ(atlas.image().height, FontAtlas::kStartHeight);
    EXPECT_EQ(atlas.glyph_count(), 1u);  // only the glyph that did not fit
}

}  // namespace
}  // namespace manja::ui
