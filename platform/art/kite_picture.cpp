/*
 * Paints the paper of a kite from its design, layer by layer: pattern, emblem, border, frame and
 * grain, with a final mask that cuts the square canvas to the diamond. The layers share one canvas
 * and cover what lies below, so their order decides what stays visible. The pattern may therefore
 * run past the outline freely. Two small band shapes supply the distance and bounds that a fill
 * needs, and a plainer silhouette reuses the same outline and frame for places that have no
 * design.
 */
#include "platform/art/kite_picture.hpp"

#include <cmath>
#include <numbers>

#include "platform/art/canvas.hpp"
#include "platform/art/noise.hpp"

namespace manja::art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr float kHalf = 0.49f;  // diamond half extent, leaving room for the anti-aliased edge

Polygon kite_outline() {
    return diamond(kCentre, kHalf, kHalf);
}

// A band of the diamond-shaped distance |x| + |y| (concentric diamonds).
struct DiamondBand {
    // Limits on |x| + |y| from the centre, which equals the half diagonal of the diamond through
    // that point and not the distance across its edge.
    float lo = 0, hi = 0;
    float distance(Vec2 p) const {
        const Vec2 q = glm::abs(p - kCentre);
        const float g = q.x + q.y;
        // Negative inside the band, positive outside. The sum grows by sqrt(2) per unit of true
        // distance, so 1 / sqrt(2) scales it back: for a band from 0.1 to 0.2, a sum of 0.3 gives
        // 0.071. Without the factor soft edges would have the wrong width.
        return std::max(lo - g, g - hi) * 0.70710678f;
    }
    Bounds bounds() const { return everywhere(); }
};

// A band of the roof-shaped distance y - |x| (chevrons pointing up).
struct ChevronBand {
    float lo = 0, hi = 0;
    float distance(Vec2 p) const {
        // Measures y from the top of the canvas but x from the centre line. With y down, points of
        // equal value sink towards the sides, so the tip points up.
        const float g = p.y - std::fabs(p.x - kCentre.x);
        return std::max(lo - g, g - hi) * 0.70710678f;
    }
    Bounds bounds() const { return everywhere(); }
};

// Converts two corners into centre and half extents; x0 and y0 must be the smaller values, or the
// extents turn negative.
Box rect(float x0, float y0, float x1, float y1) {
    return Box{{(x0 + x1) / 2, (y0 + y1) / 2}, {(x1 - x0) / 2, (y1 - y0) / 2}};
}

// Shapes that reach -0.1 or 1.1 push their outer edges off the canvas, so the inner edges alone
// show. The stripe count must be at least 1, because Chevron and Rings divide by it.
void draw_pattern(Canvas& c, const KiteDesign& d) {
    c.clear(d.base);
    const int n = d.stripes;
    switch (d.pattern) {
        case KitePattern::Plain:
            break;
        case KitePattern::SplitVertical:
            c.fill(rect(0.5f, -0.1f, 1.1f, 1.1f), d.second);
            break;
        case KitePattern::SplitHorizontal:
            c.fill(rect(-0.1f, 0.5f, 1.1f, 1.1f), d.second);
            c.fill(Band{{0.5f, 0.5f}, {1, 0}, 0.012f}, d.accent);
            break;
        case KitePattern::Quarters:
            c.fill(rect(-0.1f, -0.1f, 0.5f, 0.5f), d.second);
            c.fill(rect(0.5f, 0.5f, 1.1f, 1.1f), d.second);
            break;
        case KitePattern::Bands:
            // Splits the height into n + 1 rows and paints the odd ones: for n = 4 the rows are
            // 0.2 high, and 0.2 to 0.4 and 0.6 to 0.8 are filled.
            for (int k = 1; k < n + 1; k += 2)
                c.fill(rect(-0.1f, static_cast<float>(k) / (n + 1), 1.1f,
                            static_cast<float>(k + 1) / (n + 1)),
                       d.second);
            break;
        case KitePattern::Diagonal: {
            // 1.41 is roughly the diagonal of the unit square. Stripe centres lie two steps apart
            // and stripes are one step wide, so both colours get equal widths; n = 3 puts the
            // centres at -3, -1, 1 and 3 steps.
            const float step = 1.41f / static_cast<float>(n + 1);
            for (int k = -n; k <= n; k += 2)
                c.fill(Band{kCentre + Vec2(0.7071f, 0.7071f) * (step * k), {1, -1}, step / 2},
                       d.second);
            break;
        }
        case KitePattern::Chevron: {
            const float step = 1.0f / static_cast<float>(n);
            for (int k = 0; k < n; k += 2)
                c.fill(ChevronBand{-0.5f + step * k, -0.5f + step * (k + 1)}, d.second);
            break;
        }
        case KitePattern::TopCap:
            c.fill(rect(-0.1f, -0.1f, 1.1f, 0.3f), d.second);
            c.fill(Band{{0.5f, 0.3f}, {1, 0}, 0.01f}, d.accent);
            c.fill(Band{{0.5f, 0.335f}, {1, 0}, 0.005f}, d.accent);
            break;
        case KitePattern::InnerDiamond:
            c.fill(diamond(kCentre, 0.3f, 0.3f), d.second);
            c.fill(Outline<Polygon>{diamond(kCentre, 0.2f, 0.2f), 0.01f}, d.accent);
            break;
        case KitePattern::Rings: {
            // Painting starts at ring 1, so the middle keeps the base colour. For n = 4 the step
            // is 0.1225, and 0.1225 to 0.245 and 0.3675 to 0.49 are filled.
            const float step = kHalf / static_cast<float>(n);
            for (int k = 1; k < n; k += 2) c.fill(DiamondBand{step * k, step * (k + 1)}, d.second);
            break;
        }
        case KitePattern::Cross:
            c.fill(Band{kCentre, {0, 1}, 0.09f}, d.second);
            c.fill(Band{kCentre, {1, 0}, 0.09f}, d.second);
            c.fill(Band{kCentre, {0, 1}, 0.015f}, d.accent);
            c.fill(Band{kCentre, {1, 0}, 0.015f}, d.accent);
            break;
        case KitePattern::Sash:
            c.fill(Band{kCentre, {1, 1}, 0.12f}, d.second);
            // The offset of (0.1, -0.1) is 0.141 across the sash, just beyond its half width of
            // 0.12, so a thin strip of base colour stays between sash and line.
            c.fill(Band{kCentre + Vec2(0.1f, -0.1f), {1, 1}, 0.012f}, d.accent);
            c.fill(Band{kCentre + Vec2(-0.1f, 0.1f), {1, 1}, 0.012f}, d.accent);
            break;
    }
}

// The shape filled in a contrasting line first, then in its colour: a crisp emblem on any paper.
template <class S>
void outlined(Canvas& c, const S& shape, Colour fill, Colour line, float width) {
    // The grown copy has to go first; the shape then covers all of it but a rim of the given
    // width.
    c.fill(Offset<S>{shape, width}, line);
    c.fill(shape, fill);
}

// The almond of an eye: two circle caps meeting at the corners.
Intersection<Circle, Circle> almond(Vec2 centre, float half_w, float half_h) {
    // Radius of a circle through both corners and the top of the lid. With half sizes 4 and 2 it
    // is (16 + 4) / 4 = 5, and the centres move 3 up and down. half_h must be above zero.
    const float r = (half_w * half_w + half_h * half_h) / (2 * half_h);
    return {Circle{centre + Vec2(0, r - half_h), r}, Circle{centre - Vec2(0, r - half_h), r}};
}

// Picks a dark line for light fills and a light one for the rest, so the emblem stands out even
// where its ink matches the paper.
Colour line_for(Colour fill) {
    return luminance(fill) > 0.6f ? rgb(30, 30, 35) : rgb(250, 250, 245);
}

void draw_emblem(Canvas& c, const KiteDesign& d) {
    // The unit for the emblem sizes below; scales from 0.85 to 1.15 give 0.136 to 0.184.
    const float s = 0.16f * d.emblem_scale;
    const Vec2 at{0.5f, 0.48f};
    const Colour ink = d.ink;
    const Colour line = line_for(ink);
    const float w = 0.008f;
    switch (d.emblem) {
        case KiteEmblem::None:
            break;
        case KiteEmblem::Eyes:
            for (float side : {-1.0f, 1.0f}) {
                // Centres 0.85 s out with a half width of 0.7 s leave 0.3 s between the inner
                // corners, before the outlines.
                const Vec2 e = at + Vec2(side * s * 0.85f, 0);
                outlined(c, almond(e, s * 0.7f, s * 0.38f), rgb(250, 250, 245), rgb(30, 30, 35), w);
                c.fill(Circle{e, s * 0.3f}, d.accent);
                c.fill(Circle{e, s * 0.15f}, rgb(20, 20, 25));
                // The glint has the same offset in both eyes and is not mirrored, as light from
                // one side would make it.
                c.fill(Circle{e + Vec2(-s * 0.08f, -s * 0.1f), s * 0.06f}, rgb(255, 255, 255));
            }
            break;
        case KiteEmblem::Moon:
            // The circle cut away lies to the right and slightly up, so the crescent opens that
            // way.
            outlined(
                c,
                Difference<Circle, Circle>{{at, s}, {at + Vec2(s * 0.45f, -s * 0.2f), s * 0.82f}},
                ink, line, w);
            break;
        case KiteEmblem::Star:
            outlined(c, star(at, s * 1.05f, s * 0.42f, 5), ink, line, w);
            break;
        case KiteEmblem::Sun:
            // The rays go first. The disc on top has radius 0.62 s, less than the 0.75 s inner
            // radius of the star, so a ring of accent colour remains around it.
            outlined(c, star(at, s * 1.1f, s * 0.75f, 12, kPi / 12), d.accent, line_for(d.accent),
                     w);
            outlined(c, Circle{at, s * 0.62f}, ink, line, w);
            break;
        case KiteEmblem::Heart:
            outlined(c, heart(at + Vec2(0, s * 0.05f), s * 2.0f), ink, line, w);
            break;
        case KiteEmblem::Dots:
            for (Vec2 o : {Vec2(0, 0), Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)})
                outlined(c, Circle{at + o * (s * 0.95f), s * 0.32f}, ink, line, w);
            break;
        case KiteEmblem::Wheel:
            c.fill(Ring{at, s, s * 0.1f}, ink);
            // Spokes every 30 degrees, starting at the centre; the hub painted afterwards hides
            // where they meet.
            for (int k = 0; k < 12; ++k) {
                const float a = 2 * kPi * static_cast<float>(k) / 12;
                c.fill(Capsule{at, at + s * Vec2(std::cos(a), std::sin(a)), s * 0.045f}, ink);
            }
            c.fill(Circle{at, s * 0.2f}, ink);
            break;
        case KiteEmblem::MoonStar: {
            // Moves the moon left so that moon and star together look centred; the star ends up
            // 0.55 s to the right of the emblem's middle.
            const Vec2 m = at - Vec2(s * 0.2f, 0);
            outlined(
                c, Difference<Circle, Circle>{{m, s}, {m + Vec2(s * 0.42f, -s * 0.12f), s * 0.82f}},
                ink, line, w);
            outlined(c, star(m + Vec2(s * 0.75f, -s * 0.12f), s * 0.38f, s * 0.16f, 5, 0.3f), ink,
                     line, w);
            break;
        }
        case KiteEmblem::Flower:
            for (int k = 0; k < 6; ++k) {
                const float a = 2 * kPi * static_cast<float>(k) / 6;
                const Vec2 dir{std::cos(a), std::sin(a)};
                // Each petal is an ellipse lying along x, turned about its own centre to point
                // outwards. Petals reach from 0.2 s to 1.04 s, so the disc of 0.28 s covers their
                // inner ends.
                outlined(c,
                         Rotated<Ellipse>{Ellipse{at + dir * (s * 0.62f), {s * 0.42f, s * 0.22f}},
                                          at + dir * (s * 0.62f), a},
                         ink, line, w);
            }
            outlined(c, Circle{at, s * 0.28f}, d.accent, line_for(d.accent), w);
            break;
    }
}

void draw_border(Canvas& c, const KiteDesign& d) {
    const Polygon outer = kite_outline();
    const float bw = d.border_width;
    // The border widths are measured across the edge; the diamond's edges are at 45 degrees, so
    // an inset of w along an axis is w * sqrt(2) across.
    switch (d.border) {
        case KiteBorder::None:
            break;
        case KiteBorder::Edge:
            c.fill(Difference<Polygon, Polygon>{outer, diamond(kCentre, kHalf - bw * 1.414f,
                                                               kHalf - bw * 1.414f)},
                   d.accent);
            break;
        case KiteBorder::Double: {
            // A narrower band and then a separate thin line. For a width of 0.035 the band ends at
            // a half extent of 0.455 and the line runs at 0.416, with paper showing between them.
            const float inner = kHalf - bw * 1.414f * 0.7f;
            c.fill(Difference<Polygon, Polygon>{outer, diamond(kCentre, inner, inner)}, d.accent);
            const float line = kHalf - bw * 1.414f * 1.5f;
            c.fill(Outline<Polygon>{diamond(kCentre, line, line), 0.006f}, d.accent);
            break;
        }
    }
}

void draw_frame(Canvas& c, Colour accent) {
    // Corner patch where the tail is tied, then the bamboo spine and bow seen through the paper.
    const Vec2 bottom = kCentre + Vec2(0, kHalf);
    // Equal steps sideways and upwards follow the 45 degree edges, so the patch fills the corner
    // exactly.
    c.fill(Polygon{{bottom, bottom + Vec2(-0.09f, -0.09f), bottom + Vec2(0.09f, -0.09f)}}, accent);
    const Vec2 top = kCentre - Vec2(0, kHalf);
    c.fill(Polygon{{top, top + Vec2(0.05f, 0.05f), top + Vec2(-0.05f, 0.05f)}}, accent);
    // Partly transparent, so pattern and emblem show through the sticks.
    const Colour bamboo = rgb(90, 60, 30, 110);
    c.fill(Capsule{top, bottom, 0.0045f}, bamboo);
    c.fill(Stroke{curve(kCentre - Vec2(kHalf, 0), {0.5f, 0.04f}, kCentre + Vec2(kHalf, 0), 24),
                  0.004f},
           bamboo);
}

void add_grain(Canvas& c, std::uint32_t seed) {
    // Fibres run along the paper: stretched noise, a few percent of brightness.
    c.adjust_all([seed](Vec2 p, Colour col) {
        // Noise runs at 48 across but 7 down, so its features come out about seven times longer
        // than wide.
        const float n = value_noise({p.x * 48, p.y * 7}, seed);
        // The last term adds a slight fall in brightness from +0.015 at the top to -0.015 at the
        // bottom. Since the factor can exceed 1, the channels are capped below.
        const float light = 0.95f + 0.07f * n + 0.03f * (0.5f - p.y);
        return Colour{std::min(col.r * light, 1.0f), std::min(col.g * light, 1.0f),
                      std::min(col.b * light, 1.0f), col.a};
    });
}

}  // namespace

// The frame follows the border so that its corner patches lie on top, and the grain comes after
// the paint so that it touches every layer. The mask has to be last, because the pattern and the
// grain cover the whole square.
Image kite_picture(const KiteDesign& design, int size) {
    Canvas c(size, size, design.base);
    draw_pattern(c, design);
    draw_emblem(c, design);
    draw_border(c, design);
    draw_frame(c, design.accent);
    add_grain(c, design.grain_seed);
    c.mask(kite_outline());
    return c.image();
}

Image kite_silhouette(Colour paper, Colour accent, int size) {
    Canvas c(size, size);
    c.fill(kite_outline(), paper);
    // The right half is painted over in a darker shade, which suggests a fold along the spine
    // without any pattern.
    const Polygon half{
        {kCentre - Vec2(0, kHalf), kCentre + Vec2(kHalf, 0), kCentre + Vec2(0, kHalf)}};
    c.fill(half, shade(paper, 0.85f));
    draw_frame(c, accent);
    c.mask(kite_outline());
    return c.image();
}

}  // namespace manja::art
