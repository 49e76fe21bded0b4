/*
 * Assembles a standing figure from boxes, beams, spheres and a cylinder, coloured per part from a
 * table of outfits. The clothing number selects the row and the pose moves only the arms, so every
 * figure shares one body. The feet are near y = 0, y points up and the face looks along +z; left
 * and right parts come from loops over side = -1 and +1.
 */
#include "platform/art/character_mesh.hpp"

#include <array>

#include "platform/art/mesh_builder.hpp"

namespace manja::art {

namespace {

enum class Headwear { None, Cap, Turban, Beanie };

struct Clothes {
    // The hat colour is read only when there is headwear, so black fills the rows without it. Hair
    // is read only for None and Cap; the other two cover the head without drawing any.
    Vec4 skin, hair, top, bottom, shoes, hat;
    bool long_top;  // kurta or tunic down to the knees
    bool long_sleeves;
    Headwear headwear;
};

constexpr Vec4 c8(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

const std::array<Clothes, kClothingVariants> kClothes{{
    // White kurta and pyjama.
    {c8(224, 172, 105), c8(30, 25, 25), c8(245, 245, 240), c8(235, 235, 228), c8(110, 70, 40),
     c8(0, 0, 0), true, true, Headwear::None},
    // Blue T-shirt, jeans and a red cap.
    {c8(241, 194, 125), c8(60, 40, 30), c8(40, 100, 200), c8(40, 55, 90), c8(240, 240, 240),
     c8(210, 40, 40), false, false, Headwear::Cap},
    // Saffron kurta, cream trousers and a turban.
    {c8(198, 134, 66), c8(25, 20, 20), c8(250, 150, 40), c8(240, 230, 200), c8(90, 60, 40),
     c8(200, 30, 70), true, true, Headwear::Turban},
    // Green shirt and khaki trousers.
    {c8(141, 85, 36), c8(20, 20, 20), c8(50, 150, 80), c8(180, 160, 110), c8(50, 40, 35),
     c8(0, 0, 0), false, false, Headwear::None},
    // Red hoodie, black trousers and a woollen cap.
    {c8(255, 219, 172), c8(90, 60, 30), c8(200, 40, 50), c8(35, 35, 40), c8(230, 230, 230),
     c8(240, 190, 40), false, true, Headwear::Beanie},
}};

struct Arm {
    Vec3 elbow, hand;
};

// Joint positions for one arm, with side mirroring x. For HoldingReel the hands are 0.42 apart and
// 0.34 in front of the body, closer together than the elbows. Standing and unknown values take the
// final return.
Arm arm_for(Pose pose, float side) {
    switch (pose) {
        case Pose::HoldingReel:
            return {{side * 0.27f, 1.17f, 0.12f}, {side * 0.21f, 1.05f, 0.34f}};
        case Pose::Cheering:
            return {{side * 0.38f, 1.62f, 0.02f}, {side * 0.42f, 1.92f, 0.06f}};
        case Pose::Standing:
            break;
    }
    return {{side * 0.29f, 1.14f, 0.0f}, {side * 0.3f, 0.86f, 0.03f}};
}

}  // namespace

MeshData character_mesh(int clothing, Pose pose) {
    // Wraps any number into the table, so -1 selects the last outfit.
    const Clothes& c = kClothes[static_cast<std::size_t>(
        ((clothing % kClothingVariants) + kClothingVariants) % kClothingVariants)];
    MeshBuilder b;
    const Vec3 forward{0, 0, 1};
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 0.1f;
        b.box({x, 0.04f, 0.04f}, {0.055f, 0.04f, 0.11f}, c.shoes);
        b.beam({x, 0.92f, 0}, {x, 0.08f, 0}, 0.13f, 0.14f, c.bottom, forward);
    }
    // Body, with the kurta's skirt when it reaches the knees.
    b.box({0, 1.2f, 0}, {0.2f, 0.3f, 0.115f}, c.top);
    if (c.long_top) b.box({0, 0.78f, 0}, {0.21f, 0.14f, 0.125f}, c.top);
    // The neck ends at 1.56, just inside the head, whose lowest point is 1.67 - 0.125 = 1.545, so
    // the two join without a gap.
    b.beam({0, 1.5f, 0}, {0, 1.56f, 0}, 0.09f, 0.09f, c.skin, forward);

    for (float side : {-1.0f, 1.0f}) {
        const Vec3 shoulder{side * 0.25f, 1.45f, 0};
        const Arm arm = arm_for(pose, side);
        b.beam(shoulder, arm.elbow, 0.1f, 0.1f, c.top, forward);
        // Starts at the elbow where the upper arm ends, so a new pose needs only an elbow and a
        // hand. Short sleeves bare just this lower part.
        b.beam(arm.elbow, arm.hand, 0.085f, 0.085f, c.long_sleeves ? c.top : c.skin, forward);
        b.box(arm.hand, Vec3(0.045f), c.skin);
    }

    // Head, hair and face.
    const Vec3 head{0, 1.67f, 0};
    b.sphere(head, {0.11f, 0.125f, 0.115f}, 5, 8, c.skin);
    const Vec4 dark{0.1f, 0.08f, 0.08f, 1};
    // At this offset the head's surface lies at a depth of about 0.107, so eyes centred at 0.108
    // stand out of it; a larger head would swallow them.
    for (float side : {-1.0f, 1.0f})
        b.box(head + Vec3(side * 0.04f, 0.01f, 0.108f), {0.014f, 0.016f, 0.006f}, dark);
    switch (c.headwear) {
        case Headwear::None:
            b.box(head + Vec3(0, 0.085f, -0.01f), {0.115f, 0.045f, 0.12f}, c.hair);
            b.box(head + Vec3(0, 0.02f, -0.07f), {0.112f, 0.08f, 0.05f}, c.hair);
            break;
        case Headwear::Cap:
            // Hair shows only at the back, at negative z; the peak goes to positive z, over the
            // face.
            b.box(head + Vec3(0, 0.02f, -0.07f), {0.112f, 0.07f, 0.05f}, c.hair);
            b.cylinder(head + Vec3(0, 0.06f, 0), head + Vec3(0, 0.14f, 0), 0.118f, 8, c.hat);
            b.box(head + Vec3(0, 0.065f, 0.15f), {0.09f, 0.01f, 0.06f}, c.hat);
            break;
        case Headwear::Turban:
            b.sphere(head + Vec3(0, 0.08f, -0.01f), {0.135f, 0.09f, 0.135f}, 4, 8, c.hat);
            break;
        case Headwear::Beanie:
            b.sphere(head + Vec3(0, 0.06f, -0.01f), {0.12f, 0.09f, 0.125f}, 4, 8, c.hat);
            break;
    }
    return b.finish();
}

}  // namespace manja::art
