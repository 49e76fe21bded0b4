/*
 * Draws small interface pictures on a square canvas whose coordinates run from 0 to 1 with y
 * pointing down, so one set of numbers serves different sizes. icon_picture creates the canvas,
 * hands it by reference to one or more helpers and returns the finished image. The helpers paint
 * back to front, so the order of the fills is part of the drawing. The switch pictures stack a
 * round button, a white glyph and, for music and vibration off, a red slash; the life marks copy
 * their pixels from kite_silhouette instead.
 */
#include "platform/art/icon_picture.hpp"

#include <numbers>

#include "platform/art/canvas.hpp"
#include "platform/art/kite_picture.hpp"

namespace manja::art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Vec2 kMid{0.5f, 0.5f};
const Colour kWhite = rgb(255, 255, 255);
const Colour kOn = rgb(30, 170, 120);
const Colour kOff = rgb(150, 150, 160);

// Round button behind a switch glyph: bright when on, grey when off.
void button(Canvas& c, bool on) {
    const Colour fill = on ? kOn : kOff;
    // The shadow sits 0.02 lower than the disc, and the face is 0.03 smaller in radius than the
    // darker disc under it, which leaves a rim.
    c.fill(Circle{kMid + Vec2(0, 0.02f), 0.45f}, with_alpha(rgb(0, 0, 0), 0.3f), 0.03f);
    c.fill(Circle{kMid, 0.45f}, shade(fill, 0.7f));
    c.fill(Circle{kMid, 0.42f}, RadialGradient{{0.4f, 0.32f}, 0.55f, shade(fill, 1.3f), fill});
}

// Must come after the glyph it crosses out. The wider grey bar goes first and leaves a 0.02 rim
// that keeps the red apart from the white glyph.
void slash(Canvas& c) {
    c.fill(Capsule{{0.26f, 0.26f}, {0.74f, 0.74f}, 0.05f}, shade(kOff, 0.6f));
    c.fill(Capsule{{0.26f, 0.26f}, {0.74f, 0.74f}, 0.03f}, rgb(230, 60, 60));
}

void speaker(Canvas& c, bool on) {
    c.fill(Polygon{{{0.24f, 0.41f},
                    {0.34f, 0.41f},
                    {0.48f, 0.28f},
                    {0.48f, 0.72f},
                    {0.34f, 0.59f},
                    {0.24f, 0.59f}}},
           kWhite);
    if (on) {
        c.fill(Arc{{0.48f, 0.5f}, 0.1f, 0.025f, -kPi * 0.3f, kPi * 0.3f}, kWhite);
        c.fill(Arc{{0.48f, 0.5f}, 0.19f, 0.025f, -kPi * 0.3f, kPi * 0.3f}, kWhite);
    } else {
        // The off state has its own cross beside the cone, so the caller adds no slash for sound.
        c.fill(Capsule{{0.58f, 0.42f}, {0.74f, 0.58f}, 0.025f}, kWhite);
        c.fill(Capsule{{0.74f, 0.42f}, {0.58f, 0.58f}, 0.025f}, kWhite);
    }
}

void notes(Canvas& c) {
    c.fill(Ellipse{{0.36f, 0.66f}, {0.08f, 0.06f}}, kWhite);
    c.fill(Ellipse{{0.62f, 0.6f}, {0.08f, 0.06f}}, kWhite);
    // Boxes take a centre and half extents: this stem runs from y 0.26 to 0.66, from the top
    // corner of the beam to the middle of the note head.
    c.fill(Box{{0.425f, 0.46f}, {0.018f, 0.2f}}, kWhite);
    c.fill(Box{{0.685f, 0.4f}, {0.018f, 0.2f}}, kWhite);
    c.fill(Polygon{{{0.41f, 0.26f}, {0.7f, 0.2f}, {0.7f, 0.28f}, {0.41f, 0.34f}}}, kWhite);
}

void phone(Canvas& c, bool on) {
    c.fill(Box{kMid, {0.12f, 0.2f}, 0.035f}, kWhite);
    // Screen and dot take the button's base colour, so they read as holes through the white body.
    c.fill(Box{kMid - Vec2(0, 0.01f), {0.09f, 0.15f}, 0.01f}, on ? kOn : kOff);
    c.fill(Circle{kMid + Vec2(0, 0.165f), 0.014f}, on ? kOn : kOff);
    if (!on) return;
    for (float s : {-1.0f, 1.0f}) {
        // The sign mirrors the zigzag: on the left x is 0.31 with bends at 0.28, on the right 0.69
        // with bends at 0.72.
        const float x = 0.5f + s * 0.19f;
        c.fill(
            Stroke{
                {{x, 0.36f}, {x + s * 0.03f, 0.43f}, {x, 0.5f}, {x + s * 0.03f, 0.57f}, {x, 0.64f}},
                0.016f},
            kWhite);
    }
}

void toggle(Canvas& c, bool on) {
    // A pill switch, knob right and green when on, left and grey when off.
    const Box pill{kMid, {0.42f, 0.22f}, 0.22f};
    c.fill(Box{kMid + Vec2(0, 0.02f), {0.42f, 0.22f}, 0.22f}, with_alpha(rgb(0, 0, 0), 0.3f),
           0.03f);
    c.fill(pill, on ? kOn : kOff);
    c.fill(Box{kMid - Vec2(0, 0.06f), {0.34f, 0.08f}, 0.08f}, with_alpha(kWhite, 0.25f));
    // The knob shares its centre with the pill's round end, 0.5 + 0.42 - 0.22 = 0.7, so its radius
    // of 0.17 leaves an even margin of 0.05.
    const Vec2 knob{on ? 0.7f : 0.3f, 0.5f};
    c.fill(Circle{knob + Vec2(0, 0.015f), 0.17f}, with_alpha(rgb(0, 0, 0), 0.3f), 0.02f);
    c.fill(Circle{knob, 0.17f},
           RadialGradient{knob - Vec2(0.05f), 0.2f, kWhite, rgb(220, 220, 225)});
}

void lock(Canvas& c) {
    const Colour body = rgb(240, 180, 40), dark = rgb(160, 100, 20);
    // With y down, pi to 2 pi is the upper half circle. It ends at x 0.33 and 0.67, where the two
    // boxes carry the shackle down behind the body painted later.
    c.fill(Arc{{0.5f, 0.42f}, 0.17f, 0.05f, kPi, 2 * kPi}, rgb(170, 175, 185));
    c.fill(Box{{0.33f, 0.47f}, {0.05f, 0.06f}}, rgb(170, 175, 185));
    c.fill(Box{{0.67f, 0.47f}, {0.05f, 0.06f}}, rgb(170, 175, 185));
    c.fill(Box{{0.5f, 0.66f}, {0.3f, 0.22f}, 0.05f}, dark);
    c.fill(Box{{0.5f, 0.65f}, {0.28f, 0.2f}, 0.045f},
           LinearGradient{{0.5f, 0.45f}, {0.5f, 0.85f}, shade(body, 1.3f), body});
    c.fill(Circle{{0.5f, 0.62f}, 0.05f}, rgb(70, 45, 15));
    c.fill(Box{{0.5f, 0.7f}, {0.02f, 0.06f}, 0.01f}, rgb(70, 45, 15));
}

void coin(Canvas& c) {
    const Colour edge = rgb(180, 110, 10), face = rgb(250, 200, 40);
    c.fill(Circle{kMid + Vec2(0, 0.03f), 0.44f}, edge);
    c.fill(Circle{kMid, 0.44f}, shade(edge, 1.15f));
    c.fill(Circle{kMid, 0.38f}, RadialGradient{{0.4f, 0.35f}, 0.5f, rgb(255, 240, 150), face});
    c.fill(Ring{kMid, 0.31f, 0.015f}, edge);
    // A small kite stamped on the face.
    c.fill(diamond(kMid + Vec2(0.008f, 0.012f), 0.15f, 0.19f), edge);
    c.fill(diamond(kMid, 0.15f, 0.19f), rgb(255, 225, 90));
    c.fill(Capsule{{0.5f, 0.32f}, {0.5f, 0.68f}, 0.012f}, edge);
    c.fill(Stroke{curve({0.35f, 0.5f}, {0.5f, 0.36f}, {0.65f, 0.5f}, 10), 0.01f}, edge);
    c.fill(Ellipse{{0.38f, 0.28f}, {0.1f, 0.05f}}, with_alpha(kWhite, 0.55f), 0.02f);
}

void life(Canvas& c, bool on) {
    // The silhouette is as wide and as high as the canvas width, so the copy below relies on a
    // square canvas.
    const Image kite = on ? kite_silhouette(rgb(230, 40, 70), rgb(250, 200, 40), c.width())
                          : kite_silhouette(rgb(150, 150, 158), rgb(110, 110, 118), c.width());
    // Writes the pixels directly instead of filling, so whatever the canvas held before is
    // replaced, alpha included.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) c.at(x, y) = from_rgba(kite.at(x, y));
    if (!on) {
        // Scaling the alpha keeps transparent pixels transparent and takes opaque ones down to
        // 0.7.
        c.adjust_all([](Vec2, Colour col) { return with_alpha(col, col.a * 0.7f); });
    }
}

}  // namespace

// The switch has no default, so a new Icon value needs its own case here or its canvas comes back
// with nothing drawn on it.
Image icon_picture(Icon icon, int size) {
    Canvas c(size, size);
    switch (icon) {
        case Icon::Lock:
            lock(c);
            break;
        case Icon::Coin:
            coin(c);
            break;
        case Icon::SoundOn:
            button(c, true);
            speaker(c, true);
            break;
        case Icon::SoundOff:
            button(c, false);
            speaker(c, false);
            break;
        case Icon::MusicOn:
            button(c, true);
            notes(c);
            break;
        case Icon::MusicOff:
            button(c, false);
            notes(c);
            slash(c);
            break;
        case Icon::VibrateOn:
            button(c, true);
            phone(c, true);
            break;
        case Icon::VibrateOff:
            button(c, false);
            phone(c, false);
            slash(c);
            break;
        case Icon::ButtonOn:
            toggle(c, true);
            break;
        case Icon::ButtonOff:
            toggle(c, false);
            break;
        case Icon::LifeOn:
            life(c, true);
            break;
        case Icon::LifeOff:
            life(c, false);
            break;
    }
    return c.image();
}

}  // namespace manja::art
