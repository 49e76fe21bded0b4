// Canvas scaling, rect transforms and touch hit testing.

#include <gtest/gtest.h>

#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/text.hpp"
#include "ui_fixture.hpp"

namespace manja::ui {
namespace {

using test::UiScene;

struct ScreenCase {
    int w, h;
};
// These cover 16:9, narrower, wider and portrait shapes, so a layout that is right only at the
// reference shape fails.
constexpr ScreenCase kScreens[] = {
    {1920, 1080}, {1280, 720}, {2560, 1440}, {800, 600}, {2340, 1080}, {1080, 1920},
};

TEST(Canvas, ScalesFromTheReferenceMatchedOnHeight) {
    Canvas canvas;  // not on an object: only its maths is used
    for (const ScreenCase& s : kScreens) {
        // Matching on height keeps the canvas 1080 units tall and lets its width follow the
        // screen: 800x600 scales by 0.5556 and is 1440 units wide, 1080x1920 scales by 1.7778 and
        // is 607.5 units wide.
        const float want = static_cast<float>(s.h) / 1080.0f;
        EXPECT_NEAR(canvas.scale_for(s.w, s.h), want, 1e-5) << s.w << "x" << s.h;
        const Rect r = canvas.rect_for(s.w, s.h);
        EXPECT_NEAR(r.size.y, 1080, 1e-2);
        EXPECT_NEAR(r.size.x, static_cast<float>(s.w) / want, 1e-2);
    }
    canvas.match_width_or_height = 0;
    EXPECT_NEAR(canvas.scale_for(800, 600), 800.0f / 1920.0f, 1e-5);
    canvas.match_width_or_height = 0.5f;  // halfway, in log space
    // The width ratio is 2 and the height ratio 1. Halfway between their logarithms gives the
    // square root of 2, about 1.414, where a plain average would give 1.5.
    EXPECT_NEAR(canvas.scale_for(3840, 1080), std::sqrt(2.0f), 1e-4);
    canvas.scale_mode = ScaleMode::ConstantPixelSize;
    canvas.scale_factor = 1.5f;
    // In this mode the factor comes back as it was set, whatever the screen size.
    EXPECT_FLOAT_EQ(canvas.scale_for(800, 600), 1.5f);
}

TEST(RectTransform, OffsetsMoveOneEdgePairAndKeepTheOther) {
    // A strip stretched over a 1920-wide parent, scrolled by its offsets.
    RectTransform strip;
    strip.stretch();
    strip.pivot = {0.5f, 0.5f};
    const Rect parent{{0, 0}, {1920, 300}};

    strip.set_offset_max({-670 + 5000, 0});
    // Setting the left offset second must not disturb the right one set just before, although both
    // are derived from the same size and position.
    strip.set_offset_min({-670, 0});
    EXPECT_EQ(strip.offset_min(), Vec2(-670, 0));
    EXPECT_EQ(strip.offset_max(), Vec2(4330, 0));
    Vec2 pivot;
    Rect rect;
    strip.compute(parent, pivot, rect);
    EXPECT_FLOAT_EQ(rect.size.x, 1920 + 5000);
    // The rect is relative to the pivot, so adding the pivot gives parent coordinates. The strip
    // is 1920 + 4330 + 670 = 6920 wide, its pivot is at 2790, and its left edge at 2790 - 3460 =
    // -670.
    EXPECT_FLOAT_EQ(pivot.x + rect.min.x, -670);  // left edge in the parent
    EXPECT_FLOAT_EQ(pivot.x + rect.max().x, 1920 + 4330);

    strip.set_offset_min({-1120, 0});  // easing the left edge leaves the right one
    EXPECT_EQ(strip.offset_max(), Vec2(4330, 0));
    strip.anchored_position.x -= 100;  // moving the strip moves both
    EXPECT_EQ(strip.offset_min(), Vec2(-1220, 0));
    EXPECT_EQ(strip.offset_max(), Vec2(4230, 0));

    // A fixed-size rect: the pivot sits at the anchor plus the anchored position.
    RectTransform corner;
    corner.place({1, 0}, {200, 100}, {-50, 50});
    corner.compute(parent, pivot, rect);
    EXPECT_EQ(pivot, Vec2(1870, 50));
    // The rect runs from -200 to 0 in x and from 0 to 100 in y, so place() has used the anchor {1,
    // 0} as the pivot too: the pivot is the rect's bottom-right corner.
    EXPECT_EQ(rect, (Rect{{-200, 0}, {200, 100}}));
}

// Adds a button to an object and counts its clicks. The callback holds this, so the counter must
// stay where it was built and outlive any tap on that object; a copy would not count.
class Clicks {
  public:
    explicit Clicks(GameObject& o) {
        o.add_component<Button>().bind([this] { ++count; });
    }
    int count = 0;
};

TEST(HitTest, AnchoredButtonsAreHitWhereTheyAreDrawnOnEveryScreen) {
    for (const ScreenCase& sc : kScreens) {
        SCOPED_TRACE(std::to_string(sc.w) + "x" + std::to_string(sc.h));
        UiScene ui;
        // The event system keeps its own screen size while the draw list takes one as arguments.
        // They must agree for taps and quads to be comparable.
        ui.events.set_screen_size(sc.w, sc.h);
        const float s = static_cast<float>(sc.h) / 1080.0f;
        const float cw = static_cast<float>(sc.w) / s;  // canvas width in units

        Clicks corner(ui.panel("Corner", {1, 0}, {200, 100}, {-50, 50}));
        Clicks top_left(ui.panel("TopLeft", {0, 1}, {300, 80}, {20, -20}));
        Clicks centre(ui.panel("Centre", {0.5f, 0.5f}, {400, 400}));

        // In canvas units the corner button spans x from cw - 250 to cw - 50 and y from 50 to 150.
        // The next two taps miss it by 10 and 5 units.
        ui.tap(Vec2(cw - 150, 100) * s);       // the corner button's middle
        ui.tap(Vec2(cw - 50 - 210, 100) * s);  // just left of it
        ui.tap(Vec2(cw - 45, 100) * s);        // just right of it
        EXPECT_EQ(corner.count, 1);

        // This button spans x 20 to 320 and y 980 to 1060, so x 25 is inside and x 15 is not.
        ui.tap(Vec2(25, 1080 - 25) * s);
        ui.tap(Vec2(15, 1080 - 25) * s);
        EXPECT_EQ(top_left.count, 1);

        // The half size is 200, so 195 off the middle on both axes still hits and 205 misses.
        ui.tap(Vec2(cw / 2 + 195, 540 - 195) * s);
        ui.tap(Vec2(cw / 2 + 205, 540) * s);
        EXPECT_EQ(centre.count, 1);

        // The draw list puts the corner button at the same screen place.
        DrawList list;
        build_draw_list(ui.world, sc.w, sc.h, list);
        ASSERT_EQ(list.quads.size(), 3u);
        // Position 0 is the bottom-left corner and position 2 the top-right. The corner button was
        // created first, so its quad comes first.
        EXPECT_NEAR(list.quads[0].position[0].x, (cw - 250) * s, 1e-2);
        EXPECT_NEAR(list.quads[0].position[2].y, 150 * s, 1e-2);
    }
}

TEST(HitTest, ScaleAndTurnOfParentsCount) {
    UiScene ui;
    GameObject& holder = ui.rect("Holder", {0.5f, 0.5f}, {100, 100});
    holder.transform().set_local_scale({2, 2, 1});
    Clicks scaled(ui.panel("Scaled", {0.5f, 0.5f}, {100, 100}, {0, 0}, &holder));
    // Doubled, the child reaches 100 pixels from the middle; at its own size it would reach only
    // 50.
    ui.tap({960 + 90, 540});  // inside only because the parent doubles it
    EXPECT_EQ(scaled.count, 1);

    GameObject& bar = ui.panel("Bar", {0, 0}, {300, 20}, {300, 300});
    // A centred pivot makes the bar turn about {300, 300}. Its 300 by 20 units then cover x 290 to
    // 310 and y 150 to 450, so the first tap hits and the second misses.
    bar.get_component<RectTransform>()->pivot = {0.5f, 0.5f};
    bar.transform().set_local_euler_angles({0, 0, 90});
    Clicks turned(bar);
    ui.tap({300, 300 + 120});  // along the turned bar
    ui.tap({300 + 120, 300});  // where it lay before turning
    EXPECT_EQ(turned.count, 1);
}

TEST(HitTest, TopmostWinsAndMovingToLastSiblingBringsToFront) {
    UiScene ui;
    GameObject& a = ui.panel("A", {0.5f, 0.5f}, {400, 400});
    GameObject& b = ui.panel("B", {0.5f, 0.5f}, {400, 400});
    Clicks ca(a), cb(b);
    ui.tap({960, 540});
    EXPECT_EQ(cb.count, 1);
    EXPECT_EQ(ui.events.raycast(ui.world, {960, 540}), &b);

    a.transform().set_as_last_sibling();
    EXPECT_EQ(a.transform().sibling_index(), 1u);
    ui.tap({960, 540});
    EXPECT_EQ(ca.count, 1);
    EXPECT_EQ(cb.count, 1);

    DrawList list;
    build_draw_list(ui.world, 1920, 1080, list);
    a.get_component<Image>()->color = {1, 0, 0, 1};
    // The same list is filled again, and the size of 2 shows that a build replaces the earlier
    // contents instead of adding to them.
    build_draw_list(ui.world, 1920, 1080, list);
    ASSERT_EQ(list.quads.size(), 2u);
    EXPECT_EQ(list.quads[1].color, Vec4(1, 0, 0, 1));  // A is now painted last
}

TEST(HitTest, LaterCanvasesAndHigherSortOrdersAreOnTop) {
    UiScene ui;
    Clicks under(ui.panel("Under", {0.5f, 0.5f}, {400, 400}));
    GameObject& overlay = ui.world.create("Overlay");
    overlay.add_component<Canvas>().sort_order = 5;
    Clicks over(ui.panel("Over", {0.5f, 0.5f}, {100, 100}, {0, 0}, &overlay));
    ui.canvas.sort_order = 1;  // still below 5
    // Both panels lie under the first tap. The second is 150 pixels from the middle, beyond the
    // upper panel's half width of 50 but within the lower one's 200.
    ui.tap({960, 540});
    ui.tap({960 + 150, 540});
    EXPECT_EQ(over.count, 1);
    EXPECT_EQ(under.count, 1);

    DrawList list;
    build_draw_list(ui.world, 1920, 1080, list);
    ASSERT_EQ(list.canvases.size(), 2u);
    // Canvases are listed in painting order, lowest sort order first.
    EXPECT_EQ(list.canvases[0].sort_order, 1);
    EXPECT_EQ(list.canvases[1].canvas, overlay.get_component<Canvas>());
}

TEST(HitTest, WhatTouchesPassThrough) {
    UiScene ui;
    // Covers y 140 to 940. Each object added below is a strip 100 high at its own height, so every
    // tap tests just one of them.
    Clicks below(ui.panel("Below", {0.5f, 0.5f}, {800, 800}));

    GameObject& label = ui.rect("Label", {0.5f, 0.5f}, {800, 100}, {0, 300});
    label.add_component<Text>("labels do not take touches");
    ui.tap({960, 540 + 300});

    GameObject& glass = ui.panel("Glass", {0.5f, 0.5f}, {800, 100}, {0, 150});
    glass.get_component<Image>()->raycast_target = false;
    ui.tap({960, 540 + 150});

    GameObject& group = ui.rect("Group", {0.5f, 0.5f}, {800, 100}, {0, 0});
    group.add_component<CanvasGroup>().blocks_raycasts = false;
    // This panel has an image that would take the touch by itself; the setting on the group above
    // lets it through.
    ui.panel("InGroup", {0.5f, 0.5f}, {800, 100}, {0, 0}, &group);
    ui.tap({960, 540});

    GameObject& hidden = ui.panel("Hidden", {0.5f, 0.5f}, {800, 100}, {0, -150});
    hidden.set_active(false);
    ui.tap({960, 540 - 150});
    // One tap each through the label, the glass, the group and the hidden panel.
    EXPECT_EQ(below.count, 4);

    // A control that cannot be used still stops the touch.
    GameObject& locked = ui.panel("Locked", {0.5f, 0.5f}, {800, 100}, {0, -300});
    locked.add_component<Button>().interactable = false;
    ui.tap({960, 540 - 300});
    EXPECT_EQ(below.count, 4);
}

TEST(HitTest, MaskedContentIsTouchedAndDrawnOnlyInsideTheMask) {
    UiScene ui;
    GameObject& view = ui.rect("View", {0.5f, 0.5f}, {200, 200});
    view.add_component<RectMask>();
    Clicks wide(ui.panel("Wide", {0.5f, 0.5f}, {1000, 100}, {0, 0}, &view));
    ui.tap({960 + 90, 540});
    // The image spans x 460 to 1460 but the mask only 860 to 1060, so x 1260 is on the image and
    // still misses.
    ui.tap({960 + 300, 540});  // on the image but outside the mask
    EXPECT_EQ(wide.count, 1);

    DrawList list;
    build_draw_list(ui.world, 1920, 1080, list);
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_TRUE(list.quads[0].clipped);
    EXPECT_EQ(list.quads[0].clip, (ScreenRect{860, 440, 1060, 640}));
}

}  // namespace
}  // namespace manja::ui
