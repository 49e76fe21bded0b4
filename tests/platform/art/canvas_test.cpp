// Drawing primitives: which side of each shape a point is on, anti-aliased edges, masks and
// blending over transparent pixels.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/art/canvas.hpp"

namespace manja::art {
namespace {

TEST(ShapeTest, InsideIsNegativeOutsideIsPositive) {
    struct Case {
        std::string shape;
        std::function<float(Vec2)> distance;
        Vec2 inside, outside;
    };
    // The same unit square listed in opposite orders, so the sign must not depend on the winding.
    // The polygon cases capture these by reference, so both must outlive the list.
    const Polygon clockwise{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    const Polygon counter{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    const std::vector<Case> cases{
        {"circle",
         [](Vec2 p) {
             return Circle{{0.5f, 0.5f}, 0.2f}.distance(p);
         },
         {0.6f, 0.5f},
         {0.75f, 0.5f}},
        {"ellipse",
         [](Vec2 p) {
             // The points tell the radii apart: 0.35 along x is within 0.4, while 0.15 along y is
             // beyond 0.1.
             return Ellipse{{0.5f, 0.5f}, {0.4f, 0.1f}}.distance(p);
         },
         {0.85f, 0.5f},
         {0.5f, 0.65f}},
        {"turned box",
         [](Vec2 p) {
             // A quarter turn stands the long side upright. Both points lie 0.25 from the centre,
             // within the 0.3 half-length but beyond the 0.05 half-width; without the turn the two
             // results would swap.
             return Box{{0.5f, 0.5f}, {0.3f, 0.05f}, 0, 1.5707963f}.distance(p);
         },
         {0.5f, 0.75f},
         {0.75f, 0.5f}},
        {"polygon wound one way",
         [&](Vec2 p) { return clockwise.distance(p); },
         {0.5f, 0.5f},
         {1.5f, 0.5f}},
        {"polygon wound the other",
         [&](Vec2 p) { return counter.distance(p); },
         {0.5f, 0.5f},
         {-0.5f, 0.5f}},
        {"crescent",
         [](Vec2 p) {
             // The inside point is 0.25 from the first centre and 0.35 from the second, so only
             // the first circle holds it. The outside point is the second circle's centre, so it
             // is cut away.
             return Difference<Circle, Circle>{{{0.5f, 0.5f}, 0.3f}, {{0.6f, 0.5f}, 0.25f}}
                 .distance(p);
         },
         {0.25f, 0.5f},
         {0.6f, 0.5f}},
        {"arc",
         [](Vec2 p) {
             // Both points are 0.3 from the centre, so only the angle separates them: one sits at
             // angle 0, where the arc starts, the other half a turn round, past 1.5 radians.
             return Arc{{0.5f, 0.5f}, 0.3f, 0.02f, 0, 1.5f}.distance(p);
         },
         {0.8f, 0.5f},
         {0.2f, 0.5f}},
        {"stroke",
         [](Vec2 p) {
             // The outside point lies in the corner, 0.5 from both segments, which shows the path
             // is not closed or filled.
             return Stroke{{{0, 0}, {1, 0}, {1, 1}}, 0.05f}.distance(p);
         },
         {1.0f, 0.5f},
         {0.5f, 0.5f}},
        {"band",
         [](Vec2 p) {
             // At x = 3 the point is still inside, so the band has no end along its direction.
             return Band{{0, 0.5f}, {1, 0}, 0.1f}.distance(p);
         },
         {3.0f, 0.55f},
         {0.5f, 0.7f}},
    };
    for (const Case& c : cases) {
        EXPECT_LT(c.distance(c.inside), 0) << c.shape;
        EXPECT_GT(c.distance(c.outside), 0) << c.shape;
    }
}

TEST(CanvasTest, EdgesAreSmoothAndMasksCutClean) {
    Canvas c(64, 64);
    c.fill(Box{{0.5f, 0.5f}, {0.25f, 0.25f}}, rgb(255, 0, 0));
    // The box edge at x = 0.25 runs exactly between pixel 15 and 16: full, then empty.
    EXPECT_FLOAT_EQ(c.get(16, 32).a, 1);
    EXPECT_FLOAT_EQ(c.get(15, 32).a, 0);
    // A circle edge through a pixel centre covers it by half.
    Canvas d(64, 64);
    // The radius is 16.5 pixels from a centre at 32, which puts the edge at 48.5, the middle of
    // pixel 48.
    d.fill(Circle{{0.5f, 0.5f}, (16 + 0.5f) / 64}, rgb(0, 0, 255));
    EXPECT_NEAR(d.get(48, 32).a, 0.5f, 0.05f);
    // Masking with the left half keeps the left and clears the right.
    Canvas m(64, 64, rgb(0, 255, 0));
    // The box covers x from 0 to 0.5, columns 0 to 31, and overshoots the top and bottom so that
    // only its right edge cuts.
    m.mask(Box{{0.25f, 0.5f}, {0.25f, 1}});
    EXPECT_FLOAT_EQ(m.get(10, 10).a, 1);
    EXPECT_FLOAT_EQ(m.get(50, 10).a, 0);
    const Image img = m.image();
    EXPECT_EQ(img.at(10, 10), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(img.at(50, 10).a, 0);
}

TEST(CanvasTest, BlendingOverClearKeepsTheColour) {
    // Red stays 200/255 and only alpha is halved; mixing in the clear pixel's black would darken
    // it.
    const Colour half = blend_over({0, 0, 0, 0}, rgb(200, 100, 50), 0.5f);
    EXPECT_NEAR(half.r, 200 / 255.0f, 1e-5f);
    EXPECT_NEAR(half.a, 0.5f, 1e-5f);
    // Alpha 128 is about 0.502, so red comes to 0.502 and the blue beneath keeps 0.498, while the
    // opaque backdrop holds alpha at 1.
    const Colour over = blend_over(rgb(0, 0, 255), rgb(255, 0, 0, 128), 1);
    EXPECT_NEAR(over.a, 1, 1e-5f);
    EXPECT_NEAR(over.r, 128 / 255.0f, 1e-2f);
    EXPECT_NEAR(over.b, 127 / 255.0f, 1e-2f);
}

}  // namespace
}  // namespace manja::art
