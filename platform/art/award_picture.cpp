/*
 * Paints medals and result marks as layered discs on a clear canvas, each layer covering the one
 * before. A medal's colours come from metal_of(), while result_picture() chooses its colour and
 * its symbol in two separate steps around a shared disc. Both work in units of the picture height,
 * so the size changes only the resolution.
 */
#include "platform/art/award_picture.hpp"

#include "platform/art/canvas.hpp"

namespace manja::art {

namespace {

struct Metal {
    Colour light, mid, dark;
};

Metal metal_of(Medal m) {
    switch (m) {
        case Medal::Gold:
            return {rgb(255, 240, 150), rgb(240, 190, 40), rgb(170, 110, 10)};
        case Medal::Silver:
            return {rgb(250, 250, 255), rgb(190, 195, 205), rgb(110, 115, 130)};
        case Medal::Bronze:
            // Bronze leaves the switch for the final return, which also gives any value outside
            // the enum a usable set of colours.
            break;
    }
    return {rgb(250, 200, 150), rgb(200, 120, 60), rgb(120, 65, 25)};
}

}  // namespace

Image medal_picture(Medal medal, int size) {
    Canvas c(size, size);
    const Metal m = metal_of(medal);
    // Ribbon: two straps meeting behind the disc.
    c.fill(Polygon{{{0.22f, 0.02f}, {0.42f, 0.02f}, {0.6f, 0.45f}, {0.44f, 0.5f}}},
           rgb(40, 90, 200));
    // The blue strap mirrored about x = 0.5 (0.22 becomes 0.78), laid over it where they cross.
    // Both end at 0.5 or higher, hidden by the disc, whose top is at 0.64 - 0.33 = 0.31.
    c.fill(Polygon{{{0.78f, 0.02f}, {0.58f, 0.02f}, {0.4f, 0.45f}, {0.56f, 0.5f}}},
           rgb(220, 40, 50));
    c.fill(Polygon{{{0.31f, 0.02f}, {0.35f, 0.02f}, {0.52f, 0.42f}, {0.48f, 0.43f}}},
           rgb(250, 250, 250));
    const Vec2 centre{0.5f, 0.64f};
    c.fill(Circle{centre + Vec2(0, 0.02f), 0.33f}, with_alpha(rgb(0, 0, 0), 0.3f), 0.03f);
    c.fill(Circle{centre, 0.33f}, m.dark);
    // Smaller than the dark disc beneath by 0.02, which leaves that much of it as a rim.
    c.fill(Circle{centre, 0.31f}, RadialGradient{centre - Vec2(0.1f, 0.12f), 0.4f, m.light, m.mid});
    c.fill(Ring{centre, 0.24f, 0.012f}, m.dark);
    // A dark copy shifted slightly right and down, painted first so that its edge shows beside the
    // light star and makes it look raised.
    c.fill(star(centre + Vec2(0.006f, 0.01f), 0.16f, 0.065f, 5), m.dark);
    c.fill(star(centre, 0.16f, 0.065f, 5), m.light);
    c.fill(Ellipse{centre + Vec2(-0.1f, -0.16f), {0.09f, 0.04f}},
           with_alpha(rgb(255, 255, 255), 0.5f), 0.02f);
    return c.image();
}

Image result_picture(ResultMark result, int size) {
    Canvas c(size, size);
    const Vec2 mid{0.5f, 0.5f};
    const Colour white = rgb(255, 255, 255);
    // Grey stands for None, the one case that sets no colour below.
    Colour fill = rgb(180, 180, 185);
    switch (result) {
        case ResultMark::Win:
            fill = rgb(50, 180, 80);
            break;
        case ResultMark::Loss:
            fill = rgb(220, 50, 50);
            break;
        case ResultMark::Tie:
            fill = rgb(240, 170, 30);
            break;
        case ResultMark::None:
            break;
    }
    c.fill(Circle{mid + Vec2(0, 0.02f), 0.44f}, with_alpha(rgb(0, 0, 0), 0.3f), 0.03f);
    c.fill(Circle{mid, 0.44f}, shade(fill, 0.7f));
    c.fill(Circle{mid, 0.41f}, RadialGradient{{0.4f, 0.35f}, 0.5f, shade(fill, 1.3f), fill});
    // A second switch, because the symbol has to go on top of the disc, and the disc needs the
    // colour first.
    switch (result) {
        case ResultMark::Win:
            c.fill(Stroke{{{0.3f, 0.52f}, {0.44f, 0.66f}, {0.72f, 0.36f}}, 0.055f}, white);
            break;
        case ResultMark::Loss:
            c.fill(Capsule{{0.33f, 0.33f}, {0.67f, 0.67f}, 0.055f}, white);
            c.fill(Capsule{{0.67f, 0.33f}, {0.33f, 0.67f}, 0.055f}, white);
            break;
        case ResultMark::Tie:
            c.fill(Capsule{{0.32f, 0.42f}, {0.68f, 0.42f}, 0.05f}, white);
            c.fill(Capsule{{0.32f, 0.6f}, {0.68f, 0.6f}, 0.05f}, white);
            break;
        case ResultMark::None:
            c.fill(Ring{mid, 0.2f, 0.035f}, with_alpha(white, 0.8f));
            break;
    }
    return c.image();
}

}  // namespace manja::art
