/*
 * Paints each emoji from simple shapes placed in fractions of the picture, with y running
 * downwards, so one set of numbers serves any size. Most cases lay down a face first and then add
 * eyes, mouth and extras through the small helpers; the two hand emoji share one drawing. Later
 * fills cover earlier ones, so the order of the calls is part of the design.
 */
#include "platform/art/emoji_picture.hpp"

#include <numbers>

#include "platform/art/canvas.hpp"

namespace manja::art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Vec2 kMid{0.5f, 0.5f};
const Colour kInk = rgb(90, 45, 20);
const Colour kMouth = rgb(120, 30, 30);
const Colour kTear = rgb(90, 180, 250);
const Colour kWhite = rgb(255, 255, 255);

// Works from back to front: a faint shadow set slightly low, a darker disc, the shaded face and a
// pale highlight. The face is 0.02 smaller in radius than the disc beneath it, and that difference
// shows as the rim.
void face(Canvas& c, Colour light, Colour dark) {
    c.fill(Circle{kMid + Vec2(0, 0.02f), 0.45f}, with_alpha(rgb(0, 0, 0), 0.25f), 0.04f);
    c.fill(Circle{kMid, 0.45f}, shade(dark, 0.8f));
    c.fill(Circle{kMid, 0.43f}, RadialGradient{{0.42f, 0.35f}, 0.55f, light, dark});
    c.fill(Ellipse{{0.4f, 0.22f}, {0.14f, 0.06f}}, with_alpha(kWhite, 0.35f), 0.02f);
}

void yellow_face(Canvas& c) {
    face(c, rgb(255, 230, 90), rgb(250, 180, 30));
}

void dot_eyes(Canvas& c, float y = 0.4f) {
    for (float x : {0.36f, 0.64f}) c.fill(Ellipse{{x, y}, {0.04f, 0.06f}}, kInk);
}

// ^ shaped closed eyes (laughing) or v shaped (sleeping).
void closed_eyes(Canvas& c, bool up, float y = 0.4f) {
    for (float x : {0.36f, 0.64f}) {
        const float dy = up ? -0.04f : 0.03f;
        c.fill(Stroke{{{x - 0.07f, y}, {x, y + dy}, {x + 0.07f, y}}, 0.018f}, kInk);
    }
}

// With y downwards, angles between 0 and pi lie on the lower half of the circle, so the arc curves
// like a smile. Its lowest point is y + width, 0.76 by default.
void smile(Canvas& c, float width = 0.2f, float y = 0.56f) {
    c.fill(Arc{{0.5f, y}, width, 0.02f, kPi * 0.15f, kPi * 0.85f}, kInk);
}

// Uses the upper part of the circle, so y is the centre below the mouth: at 0.78 the top of the
// curve is at 0.78 - 0.16 = 0.62.
void frown(Canvas& c, float y = 0.78f) {
    c.fill(Arc{{0.5f, y}, 0.16f, 0.02f, kPi * 1.2f, kPi * 1.8f}, kInk);
}

// Open laughing mouth: a D on its back with teeth and tongue.
void open_mouth(Canvas& c, float y = 0.6f, float w = 0.22f) {
    // The box covers y to y + 0.2, exactly the lower half of the ellipse, which leaves a flat
    // upper edge at y.
    const Intersection<Ellipse, Box> mouth{{{0.5f, y}, {w, 0.2f}},
                                           {{0.5f, y + 0.1f}, {0.3f, 0.1f}}};
    c.fill(mouth, kMouth);
    c.fill(Intersection<Ellipse, Box>{{{0.5f, y}, {w, 0.2f}}, {{0.5f, y + 0.025f}, {0.3f, 0.025f}}},
           kWhite);
    // The tongue's circle reaches below the mouth, so it is intersected with the mouth shape to
    // keep it off the chin.
    c.fill(Intersection<Circle, decltype(mouth)>{{{0.5f, y + 0.22f}, 0.12f}, mouth},
           rgb(240, 100, 110));
}

// A fist with the thumb up; `down` turns it over.
void thumb(Canvas& c, bool down) {
    // The hand is drawn upright on a canvas of its own, the same size as the target, so that it
    // can be turned as a whole before it is blended in.
    Canvas hand(c.width(), c.height());
    const Colour skin = rgb(255, 205, 80), edge = rgb(210, 140, 30);
    // Each part is filled in the edge colour and again slightly smaller in the skin colour, which
    // leaves an outline. The thumb comes after the fist so that it lies over the fist's upper
    // edge.
    hand.fill(Box{{0.5f, 0.62f}, {0.22f, 0.2f}, 0.08f}, edge);
    hand.fill(Box{{0.5f, 0.62f}, {0.2f, 0.18f}, 0.07f}, skin);
    for (int k = 0; k < 3; ++k)
        hand.fill(Capsule{{0.36f, 0.56f + 0.1f * k}, {0.6f, 0.56f + 0.1f * k}, 0.008f}, edge);
    hand.fill(Capsule{{0.42f, 0.45f}, {0.5f, 0.14f}, 0.085f}, edge);
    hand.fill(Capsule{{0.42f, 0.45f}, {0.5f, 0.14f}, 0.07f}, skin);
    hand.fill(Box{{0.76f, 0.62f}, {0.06f, 0.17f}, 0.03f}, rgb(40, 110, 200));
    const Image img = hand.image();
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Reversing both axes is a half turn, not a mirror image: at 128 pixels, (0, 0) reads
            // from (127, 127). The cuff therefore moves from the right side to the left.
            const int sy = down ? c.height() - 1 - y : y;
            const int sx = down ? c.width() - 1 - x : x;
            const Colour src = from_rgba(img.at(sx, sy));
            c.at(x, y) = blend_over(c.get(x, y), src, 1);
        }
}

}  // namespace

// Each named emoji has its own case and there is no default, so a new enum value needs a case here
// or its picture gets no drawing.
Image emoji_picture(Emoji emoji, int size) {
    Canvas c(size, size);
    switch (emoji) {
        case Emoji::Happy:
            yellow_face(c);
            dot_eyes(c);
            smile(c);
            break;
        case Emoji::Laughing:
            yellow_face(c);
            closed_eyes(c, true, 0.38f);
            open_mouth(c);
            for (float x : {0.2f, 0.8f}) c.fill(Ellipse{{x, 0.48f}, {0.05f, 0.08f}}, kTear);
            break;
        case Emoji::Angry:
            face(c, rgb(255, 150, 90), rgb(220, 50, 30));
            // The sign s mirrors one brow about the middle. The inner ends are lower, 0.38 against
            // 0.3, which gives the scowl; the eyes are then set lower to make room.
            for (float s : {-1.0f, 1.0f})
                c.fill(Capsule{{0.5f + s * 0.25f, 0.3f}, {0.5f + s * 0.07f, 0.38f}, 0.022f}, kInk);
            dot_eyes(c, 0.45f);
            frown(c, 0.8f);
            break;
        case Emoji::Crying:
            yellow_face(c);
            closed_eyes(c, false, 0.4f);
            // The streams span 0.42 to 0.82, starting just under the closed eyes.
            for (float x : {0.36f, 0.64f})
                c.fill(Box{{x, 0.62f}, {0.04f, 0.2f}, 0.04f}, with_alpha(kTear, 0.9f));
            c.fill(Ellipse{{0.5f, 0.68f}, {0.1f, 0.07f}}, kMouth);
            break;
        case Emoji::ThumbsUp:
            thumb(c, false);
            break;
        case Emoji::ThumbsDown:
            thumb(c, true);
            break;
        case Emoji::Surprised:
            yellow_face(c);
            for (float x : {0.36f, 0.64f}) {
                c.fill(Circle{{x, 0.38f}, 0.075f}, kWhite);
                c.fill(Circle{{x, 0.38f}, 0.035f}, kInk);
            }
            c.fill(Ellipse{{0.5f, 0.66f}, {0.08f, 0.1f}}, kMouth);
            break;
        case Emoji::Love:
            yellow_face(c);
            for (float x : {0.35f, 0.65f}) c.fill(heart({x, 0.4f}, 0.18f), rgb(230, 30, 60));
            smile(c, 0.18f, 0.58f);
            break;
        case Emoji::Cool:
            yellow_face(c);
            c.fill(Box{{0.5f, 0.37f}, {0.34f, 0.02f}}, rgb(25, 25, 30));
            for (float x : {0.35f, 0.65f}) {
                // The lenses go over the bar that joins them, and each glint must follow its lens
                // or it would be covered.
                c.fill(Box{{x, 0.4f}, {0.13f, 0.075f}, 0.05f}, rgb(25, 25, 30));
                c.fill(Capsule{{x - 0.08f, 0.37f}, {x - 0.03f, 0.37f}, 0.01f},
                       with_alpha(kWhite, 0.6f));
            }
            // The angles are not symmetric about straight down, so the right end finishes higher
            // than the left, making a lopsided smirk.
            c.fill(Arc{{0.52f, 0.56f}, 0.16f, 0.02f, kPi * 0.2f, kPi * 0.7f}, kInk);
            break;
        case Emoji::Wink:
            yellow_face(c);
            c.fill(Ellipse{{0.36f, 0.4f}, {0.04f, 0.06f}}, kInk);
            c.fill(Stroke{{{0.57f, 0.4f}, {0.64f, 0.36f}, {0.71f, 0.4f}}, 0.018f}, kInk);
            // A cheeky grin with the tongue out.
            c.fill(Intersection<Ellipse, Box>{{{0.5f, 0.6f}, {0.18f, 0.13f}},
                                              {{0.5f, 0.67f}, {0.2f, 0.07f}}},
                   kMouth);
            // Drawn after the mouth and reaching down to 0.82, past the mouth's lower edge at
            // 0.73, so the tongue hangs out.
            c.fill(Box{{0.57f, 0.74f}, {0.07f, 0.08f}, 0.07f}, rgb(240, 100, 110));
            c.fill(Capsule{{0.57f, 0.7f}, {0.57f, 0.78f}, 0.006f}, rgb(200, 70, 80));
            break;
        case Emoji::Sad:
            yellow_face(c);
            // Here the inner ends are the higher ones, the reverse of the angry brows.
            for (float s : {-1.0f, 1.0f})
                c.fill(Capsule{{0.5f + s * 0.08f, 0.28f}, {0.5f + s * 0.22f, 0.31f}, 0.016f}, kInk);
            dot_eyes(c, 0.42f);
            frown(c);
            c.fill(Ellipse{{0.7f, 0.52f}, {0.035f, 0.05f}}, kTear);
            break;
        case Emoji::Sleepy:
            yellow_face(c);
            closed_eyes(c, false, 0.42f);
            c.fill(Ellipse{{0.5f, 0.68f}, {0.06f, 0.04f}}, kMouth);
            // A little "z z" in the corner, drawn as strokes.
            for (int k = 0; k < 2; ++k) {
                // The second letter moves up and to the right and shrinks from 0.05 to 0.038.
                const Vec2 o{0.72f + 0.09f * k, 0.2f - 0.08f * k};
                const float s = 0.05f - 0.012f * k;
                c.fill(Stroke{{o, o + Vec2(s, 0), o + Vec2(0, s), o + Vec2(s, s)}, 0.012f},
                       rgb(60, 90, 200));
            }
            break;
    }
    return c.image();
}

}  // namespace manja::art
