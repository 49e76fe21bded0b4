/*
 * Paints a kite tail from two palette colours and a contrasting edge colour, with the pattern
 * chosen by the tail's shape. The index and seed together fix the random choices, so the same pair
 * gives the same picture. Colour is laid down first and transparency is cut in afterwards: a
 * tassel is split into strands through a mask, and the other shapes fade at the tip.
 */
#include "platform/art/tail_picture.hpp"

#include <array>
#include <cmath>

#include "platform/art/canvas.hpp"
#include "platform/art/kite_mesh.hpp"
#include "platform/art/random.hpp"

namespace manja::art {

namespace {

constexpr std::array<Colour, 10> kTailColours{
    rgb(230, 30, 60), rgb(255, 150, 20), rgb(250, 215, 30),  rgb(40, 170, 70), rgb(20, 150, 200),
    rgb(60, 60, 190), rgb(170, 40, 170), rgb(250, 250, 245), rgb(30, 30, 35),  rgb(250, 110, 160)};

}  // namespace

Image tail_picture(int index, std::uint64_t seed, int width, int height) {
    ArtRng rng(mix_seed({seed, 0x7461696cu, static_cast<std::uint64_t>(index)}));
    // The bound 9 goes with the ten palette entries and has to change with them.
    const auto pick = [&] { return kTailColours[static_cast<std::size_t>(rng.range(0, 9))]; };
    const Colour a = pick();
    // Drawn again until it differs from `a`, or the pattern would vanish. This ends because the
    // palette holds more than one colour.
    Colour b = pick();
    while (b.r == a.r && b.g == a.g && b.b == a.b) b = pick();
    // Dark edging on a light base and light edging on a dark one.
    const Colour edge = luminance(a) > 0.5f ? rgb(40, 30, 30) : rgb(250, 240, 220);

    Canvas c(width, height, a);
    const float w = c.aspect();  // the picture is tall: x runs 0..w, y 0..1
    switch (tail_shape(index)) {
        case TailShape::Pennant:
        case TailShape::DoublePennant:
            // Bands across, narrowing towards the tip like the paper they are cut from.
            for (int k = 1; k < 6; k += 2) c.fill(Box{{w / 2, (k + 0.5f) / 6}, {w, 0.5f / 6}}, b);
            c.fill(Box{{w / 2, 0.02f}, {w, 0.02f}}, edge);
            break;
        case TailShape::Ribbon:
            // A stripe one third of the width, since the box takes half sizes.
            c.fill(Box{{w / 2, 0.5f}, {w / 6, 1}}, b);
            c.fill(Box{{w * 0.1f, 0.5f}, {w * 0.05f, 1}}, edge);
            c.fill(Box{{w * 0.9f, 0.5f}, {w * 0.05f, 1}}, edge);
            break;
        case TailShape::Forked:
            for (int k = 0; k < 8; ++k) {
                const float y = (k + 0.5f) / 8;
                // Each stroke is a shallow V whose middle hangs 0.04 lower than its ends.
                c.fill(Stroke{{{0, y}, {w / 2, y + 0.04f}, {w, y}}, w * 0.12f}, b);
            }
            break;
        case TailShape::Tassel: {
            c.fill(Box{{w / 2, 0.12f}, {w, 0.03f}}, b);
            c.fill(Box{{w / 2, 0.2f}, {w, 0.015f}}, edge);
            break;
        }
        case TailShape::Streamer:
            // Replaces the plain base with a blend from `a` at the top to `b` at the tip.
            c.paint_all([&](Vec2 p) { return mix(a, b, p.y); });
            for (int k = 0; k < 10; ++k) c.fill(Circle{{w / 2, (k + 0.5f) / 10}, w * 0.22f}, edge);
            break;
    }
    if (tail_shape(index) == TailShape::Tassel) {
        // Below the knot the cloth splits into strands: clear gaps between them, ragged ends.
        const int strands = 7;
        // Must match the picture's size, as the two are combined pixel by pixel.
        Canvas strands_mask(width, height);
        // Keeps the cloth whole down to y = 0.24. The strands start at 0.2, so they overlap it and
        // no gap opens at the join.
        strands_mask.fill(Box{{w / 2, 0.12f}, {w, 0.12f}}, Colour{1, 1, 1, 1});
        for (int k = 0; k < strands; ++k) {
            // Strands are w/7 apart, about 0.143w, and 0.09w thick, which leaves gaps of about
            // 0.053w.
            const float x = w * (k + 0.5f) / strands;
            strands_mask.fill(Capsule{{x, 0.2f},
                                      {x + rng.uniform(-0.02f, 0.02f), rng.uniform(0.8f, 0.97f)},
                                      w * 0.045f},
                              Colour{1, 1, 1, 1});
        }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) c.at(x, y).a *= strands_mask.get(x, y).a;
    } else {
        // Ends fray a little: fade the last few percent.
        c.adjust_all([](Vec2 p, Colour col) {
            // Opaque down to y = 0.95, half at 0.975 and clear at the end.
            col.a *= std::clamp((1 - p.y) / 0.05f, 0.0f, 1.0f);
            return col;
        });
    }
    return c.image();
}

}  // namespace manja::art
