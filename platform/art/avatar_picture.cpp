/*
 * Turns a set, an index and a seed into a face, then paints it. avatar_look() takes the features
 * from a fixed table of people and picks badge and clothing colours by arithmetic on its
 * arguments; guest_look() starts from such a look and keeps just its skin, hair colour and smile.
 * avatar_picture() needs nothing but the finished AvatarLook and a size. It paints back to front,
 * later layers hiding earlier ones, which is why hair is split into a part behind the shoulders
 * and head and a part over them. Lengths are in picture heights with y downwards.
 */
#include "platform/art/avatar_picture.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "platform/art/canvas.hpp"
#include "platform/art/random.hpp"

namespace manja::art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

constexpr std::array<Colour, 6> kSkins{rgb(255, 219, 172), rgb(241, 194, 125), rgb(224, 172, 105),
                                       rgb(198, 134, 66),  rgb(141, 85, 36),   rgb(110, 65, 30)};
constexpr std::array<Colour, 5> kHairColours{rgb(30, 25, 25), rgb(70, 45, 30), rgb(120, 80, 40),
                                             rgb(20, 20, 40), rgb(150, 150, 155)};
constexpr std::array<Colour, 8> kBackgrounds{
    rgb(255, 190, 80),  rgb(120, 200, 240), rgb(160, 220, 130), rgb(250, 150, 170),
    rgb(190, 160, 240), rgb(255, 230, 120), rgb(120, 220, 210), rgb(250, 170, 120)};
constexpr std::array<Colour, 8> kClothes{rgb(220, 50, 60), rgb(30, 110, 200), rgb(250, 250, 245),
                                         rgb(40, 150, 80), rgb(250, 140, 30), rgb(120, 50, 150),
                                         rgb(20, 40, 90),  rgb(0, 140, 140)};

struct Person {
    // Indexes into kSkins (0 to 5) and kHairColours (0 to 4). They are used without wrapping or a
    // range check, so a new table row must stay inside those ranges.
    int skin, hair_colour;
    Hair hair;
    FacialHair facial;
    bool glasses;
};

// The people of each set, in avatar order.
constexpr std::array<Person, 8> kSetOne{{
    {1, 0, Hair::Short, FacialHair::None, false},
    {3, 0, Hair::Long, FacialHair::None, false},
    {2, 1, Hair::Turban, FacialHair::Beard, false},
    {0, 2, Hair::Bun, FacialHair::None, true},
    {4, 0, Hair::Spiky, FacialHair::None, false},
    {2, 0, Hair::Cap, FacialHair::Moustache, false},
    {3, 3, Hair::Curly, FacialHair::None, false},
    {1, 4, Hair::Bald, FacialHair::Moustache, true},
}};
constexpr std::array<Person, 8> kSetTwo{{
    {2, 0, Hair::Short, FacialHair::Beard, false},
    {1, 1, Hair::Headscarf, FacialHair::None, false},
    {3, 0, Hair::Cap, FacialHair::None, false},
    {0, 0, Hair::Long, FacialHair::None, true},
    {4, 3, Hair::Curly, FacialHair::Moustache, false},
    {2, 1, Hair::Spiky, FacialHair::None, true},
    {5, 0, Hair::Bun, FacialHair::None, false},
    {1, 4, Hair::Short, FacialHair::Beard, true},
}};

// Wraps any index into the list, negatives included: the inner remainder can be negative in C++,
// so N is added before the second one. With N = 8, -1 becomes 7 and 8 becomes 0. The result refers
// into the list, so it must not outlive it.
template <class T, std::size_t N>
const T& cycle(const std::array<T, N>& list, int i) {
    return list[static_cast<std::size_t>(((i % static_cast<int>(N)) + static_cast<int>(N)) %
                                         static_cast<int>(N))];
}

// Paints what the shoulders and head will partly cover, so it has to run before both. A bun, for
// example, spans 0.35 to 0.17 above the head centre, and the head, reaching 0.22 up, hides its
// lower end. Styles without a back part paint nothing here.
void draw_hair_back(Canvas& c, const AvatarLook& l, Vec2 head) {
    switch (l.hair) {
        case Hair::Long:
            c.fill(Box{head + Vec2(0, 0.1f), {0.24f, 0.24f}, 0.12f}, l.hair_colour);
            break;
        case Hair::Bun:
            c.fill(Circle{head + Vec2(0, -0.26f), 0.09f}, l.hair_colour);
            break;
        case Hair::Headscarf:
            c.fill(Box{head + Vec2(0, 0.06f), {0.27f, 0.3f}, 0.2f}, l.trim);
            break;
        default:
            break;
    }
}

void draw_hair_front(Canvas& c, const AvatarLook& l, Vec2 head) {
    const Colour h = l.hair_colour;
    // A slightly larger circle than the head, cut by a box whose lower edge lies 0.2 - 0.12 = 0.08
    // above the head centre. That keeps the hairline clear of the brows, which sit about 0.05
    // above it.
    const Intersection<Circle, Box> cap_top{{head, 0.215f}, {head - Vec2(0, 0.2f), {0.3f, 0.12f}}};
    switch (l.hair) {
        case Hair::Short:
            c.fill(cap_top, h);
            c.fill(Ellipse{head + Vec2(-0.07f, -0.12f), {0.13f, 0.06f}}, h);
            break;
        case Hair::Spiky:
            c.fill(cap_top, h);
            // Spikes stand 0.08 apart on bases 0.1 wide, so neighbours overlap by 0.02 and leave
            // no gaps. Their x runs from -0.16 to +0.16 around the head centre.
            for (int k = 0; k < 5; ++k) {
                const float x = head.x - 0.16f + 0.08f * k;
                c.fill(Polygon{{{x - 0.05f, head.y - 0.14f},
                                {x + 0.02f, head.y - 0.3f},
                                {x + 0.05f, head.y - 0.14f}}},
                       h);
            }
            break;
        case Hair::Long:
        case Hair::Bun:
            c.fill(cap_top, h);
            c.fill(Ellipse{head + Vec2(0.06f, -0.13f), {0.15f, 0.06f}}, h);
            break;
        case Hair::Curly:
            for (int k = 0; k < 9; ++k) {
                // Angles run from 1.05 to 1.95 pi; with y downwards the sine is negative there,
                // which puts the curls over the top of the head. Steps of about 20 degrees at
                // radius 0.2 leave centres 0.07 apart, so circles 0.13 across merge into one mass.
                const float a = kPi * (1.05f + 0.9f * static_cast<float>(k) / 8);
                c.fill(Circle{head + 0.2f * Vec2(std::cos(a), std::sin(a)), 0.065f}, h);
            }
            break;
        case Hair::Cap:
            c.fill(Intersection<Circle, Box>{{head, 0.225f}, {head - Vec2(0, 0.2f), {0.3f, 0.1f}}},
                   l.trim);
            c.fill(Box{head + Vec2(0.12f, -0.1f), {0.14f, 0.025f}, 0.02f}, shade(l.trim, 0.75f));
            c.fill(Circle{head + Vec2(0, -0.215f), 0.02f}, shade(l.trim, 0.75f));
            break;
        case Hair::Turban:
            c.fill(Ellipse{head + Vec2(0, -0.14f), {0.24f, 0.14f}}, l.trim);
            for (int k = 0; k < 3; ++k)
                c.fill(Stroke{curve(head + Vec2(-0.22f, -0.1f - 0.05f * k),
                                    head + Vec2(0, -0.2f - 0.05f * k),
                                    head + Vec2(0.22f, -0.16f - 0.04f * k), 10),
                              0.006f},
                       shade(l.trim, 0.75f));
            c.fill(Circle{head + Vec2(0, -0.2f), 0.025f}, rgb(240, 200, 60));
            break;
        case Hair::Headscarf:
            // The opening is a little smaller than the head (0.17 by 0.2 against 0.19 by 0.22), so
            // the cloth overlaps the edge of the face and covers the ears painted earlier.
            c.fill(Difference<Box, Ellipse>{{head + Vec2(0, -0.02f), {0.25f, 0.27f}, 0.2f},
                                            {head + Vec2(0, 0.04f), {0.17f, 0.2f}}},
                   l.trim);
            break;
        case Hair::Bald:
            c.fill(Ellipse{head + Vec2(-0.2f, 0.0f), {0.03f, 0.06f}}, h);
            c.fill(Ellipse{head + Vec2(0.2f, 0.0f), {0.03f, 0.06f}}, h);
            break;
    }
}

}  // namespace

// Any set other than 2 uses the people of set 1, though the set number still shifts the colours.
// Indexes past 7 repeat the people, but can differ in their smile.
AvatarLook avatar_look(int set, int index, std::uint64_t seed) {
    ArtRng rng(mix_seed(
        {seed, 0x61766174u, static_cast<std::uint64_t>(set), static_cast<std::uint64_t>(index)}));
    const Person& p = cycle(set == 2 ? kSetTwo : kSetOne, index);
    AvatarLook l;
    const int shift = static_cast<int>(seed % 8);
    // Steps of 3 share no factor with the 8 colours, so eight consecutive indexes get eight
    // different backgrounds; the step of 5 does the same for clothes. Set 1, index 2 and shift 1
    // give 6 + 1 + 1 = 8, which wraps to entry 0.
    l.background = cycle(kBackgrounds, index * 3 + set + shift);
    l.skin = kSkins[static_cast<std::size_t>(p.skin)];
    l.hair_colour = kHairColours[static_cast<std::size_t>(p.hair_colour)];
    l.clothes = cycle(kClothes, index * 5 + set * 3 + shift);
    // Three places on from the clothes in a list of 8 distinct colours, so the trim can't vanish
    // against them.
    l.trim = cycle(kClothes, index * 5 + set * 3 + shift + 3);
    l.hair = p.hair;
    l.facial = p.facial;
    l.glasses = p.glasses;
    // The one feature taken from the generator; its seed includes set and index, so the same
    // arguments repeat the same smile.
    l.big_smile = rng.chance(0.5f);
    return l;
}

AvatarLook guest_look(int index, std::uint64_t seed) {
    // Alternates the two sets to vary skin and hair colour: guest 0 borrows person 3 of set 1,
    // guest 1 person 4 of set 2.
    AvatarLook l = avatar_look(1 + index % 2, index + 3, seed);
    // Guests: the same friendly faces, quieter colours on a grey-blue badge.
    l.background = cycle(std::array<Colour, 4>{rgb(170, 180, 200), rgb(185, 195, 190),
                                               rgb(200, 185, 190), rgb(180, 175, 205)},
                         index);
    // cycle() returns a reference into this temporary array; the assignment copies the colour
    // before the array is gone, so don't keep the reference itself.
    l.clothes = cycle(std::array<Colour, 4>{rgb(90, 100, 120), rgb(110, 120, 110),
                                            rgb(120, 95, 100), rgb(95, 90, 130)},
                      index);
    // Derived from the guest's own clothes, so it has to follow their assignment.
    l.trim = shade(l.clothes, 1.3f);
    static constexpr std::array<Hair, 4> kGuestHair{Hair::Short, Hair::Long, Hair::Cap,
                                                    Hair::Curly};
    l.hair = cycle(kGuestHair, index);
    l.facial = FacialHair::None;
    l.glasses = false;
    return l;
}

Image avatar_picture(const AvatarLook& l, int size) {
    Canvas c(size, size);
    const Vec2 mid{0.5f, 0.5f};
    c.fill(
        Circle{mid, 0.49f},
        RadialGradient{{0.4f, 0.3f}, 0.7f, shade(l.background, 1.25f), shade(l.background, 0.85f)});
    const Vec2 head{0.5f, 0.44f};
    const Colour skin_dark = shade(l.skin, 0.82f);
    // Must come before the shoulders, so that long hair falls behind the clothes.
    draw_hair_back(c, l, head);
    // Shoulders, collar and neck.
    c.fill(Ellipse{{0.5f, 1.02f}, {0.36f, 0.27f}}, l.clothes);
    // The neck goes over the clothes and under the head: it starts at 0.60, while the chin reaches
    // 0.44 + 0.22 = 0.66, so no gap shows.
    c.fill(Box{{0.5f, 0.68f}, {0.07f, 0.08f}}, skin_dark);
    c.fill(Polygon{{{0.42f, 0.76f}, {0.5f, 0.86f}, {0.58f, 0.76f}}}, skin_dark);
    c.fill(Stroke{{{0.4f, 0.77f}, {0.5f, 0.88f}, {0.6f, 0.77f}}, 0.014f}, l.trim);
    // Ears and head.
    c.fill(Circle{head + Vec2(-0.195f, 0.02f), 0.045f}, skin_dark);
    c.fill(Circle{head + Vec2(0.195f, 0.02f), 0.045f}, skin_dark);
    c.fill(Ellipse{head, {0.19f, 0.22f}}, l.skin);
    draw_hair_front(c, l, head);
    // Face.
    const Colour ink = rgb(45, 30, 25);
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 eye = head + Vec2(side * 0.075f, 0.01f);
        c.fill(Ellipse{eye, {0.022f, 0.028f}}, ink);
        c.fill(Circle{eye + Vec2(-0.006f, -0.01f), 0.007f}, rgb(255, 255, 255));
        c.fill(
            Capsule{eye + Vec2(-0.03f, -0.055f), eye + Vec2(0.03f, -0.06f + side * 0.0f), 0.009f},
            shade(l.hair_colour, 1.1f));
        c.fill(Circle{head + Vec2(side * 0.12f, 0.09f), 0.035f},
               with_alpha(rgb(240, 110, 110), 0.3f));
    }
    c.fill(Capsule{head + Vec2(0, 0.03f), head + Vec2(0.012f, 0.08f), 0.012f}, skin_dark);
    if (l.big_smile) {
        // The box starts at the circle's centre line and leaves its lower half: an open mouth with
        // a flat top. The teeth are a thin band cut from the same circle, so they can't stick out
        // of the mouth.
        c.fill(Intersection<Circle, Box>{{head + Vec2(0, 0.1f), 0.07f},
                                         {head + Vec2(0, 0.16f), {0.1f, 0.06f}}},
               rgb(120, 30, 40));
        c.fill(Intersection<Circle, Box>{{head + Vec2(0, 0.1f), 0.07f},
                                         {head + Vec2(0, 0.115f), {0.1f, 0.012f}}},
               rgb(255, 255, 255));
    } else {
        c.fill(Arc{head + Vec2(0, 0.08f), 0.065f, 0.011f, kPi * 0.2f, kPi * 0.8f}, ink);
    }
    if (l.facial == FacialHair::Moustache) {
        c.fill(Stroke{curve(head + Vec2(-0.07f, 0.12f), head + Vec2(0, 0.07f),
                            head + Vec2(0.07f, 0.12f), 10),
                      0.016f},
               l.hair_colour);
    } else if (l.facial == FacialHair::Beard) {
        // Two equal ellipses 0.08 apart leave a crescent, 0.08 thick at the chin and thinning to
        // nothing at the sides. It reaches 0.02 below the chin.
        c.fill(Difference<Ellipse, Ellipse>{{head + Vec2(0, 0.08f), {0.19f, 0.16f}},
                                            {head + Vec2(0, 0.0f), {0.19f, 0.16f}}},
               l.hair_colour);
        c.fill(Stroke{curve(head + Vec2(-0.06f, 0.115f), head + Vec2(0, 0.085f),
                            head + Vec2(0.06f, 0.115f), 10),
                      0.012f},
               l.hair_colour);
    }
    if (l.glasses) {
        for (float side : {-1.0f, 1.0f})
            c.fill(Ring{head + Vec2(side * 0.075f, 0.01f), 0.045f, 0.008f}, rgb(30, 30, 35));
        // The bridge meets the lenses where their rings come closest: 0.075 - 0.045 = 0.03 on
        // either side of the middle.
        c.fill(Capsule{head + Vec2(-0.03f, 0.005f), head + Vec2(0.03f, 0.005f), 0.007f},
               rgb(30, 30, 35));
    }
    // Keep everything on the badge, with a white rim.
    c.fill(Ring{mid, 0.475f, 0.015f}, rgb(255, 255, 255));
    // Has to be last: the shoulders run past the badge, and anything painted after the mask could
    // show outside it.
    c.mask(Circle{mid, 0.49f});
    return c.image();
}

}  // namespace manja::art
