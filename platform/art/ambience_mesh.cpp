/*
 * Models a bird and an aeroplane from simple solids and flat panels, each gathered in one
 * MeshBuilder and returned finished. Both are symmetric about X = 0, with paired parts made by a
 * loop over the sign s.
 */
#include "platform/art/ambience_mesh.hpp"

#include <array>

#include "platform/art/mesh_builder.hpp"

namespace manja::art {

MeshData bird_mesh(bool wings_up) {
    MeshBuilder mb;
    const Vec4 body{0.15f, 0.14f, 0.16f, 1}, wing{0.22f, 0.2f, 0.22f, 1};
    mb.sphere({0, 0, 0}, {0.06f, 0.05f, 0.18f}, 4, 6, body);
    mb.sphere({0, 0.03f, 0.17f}, Vec3(0.045f), 3, 6, body);
    const std::array<Vec3, 3> beak{Vec3(-0.015f, 0.03f, 0.21f), Vec3(0.015f, 0.03f, 0.21f),
                                   Vec3(0, 0.02f, 0.26f)};
    mb.two_sided_face(beak, {0, 1, 0}, {0.9f, 0.6f, 0.1f, 1});
    // Height of the wing tip. The wrist takes 0.4 of it, so it sits at 0.15 with the wings up and
    // 0.018 with them down, which bends the wing.
    const float lift = wings_up ? 0.25f : -0.08f;
    for (float s : {-1.0f, 1.0f}) {
        // A swept wing: a broad inner panel from the shoulder to the wrist, then a pointed
        // outer panel out to the tip.
        const Vec3 shoulder_front{s * 0.04f, 0.02f, 0.05f}, shoulder_back{s * 0.04f, 0.02f, -0.08f};
        const Vec3 wrist{s * 0.27f, 0.05f + lift * 0.4f, 0.03f};
        const Vec3 trailing{s * 0.3f, 0.04f + lift * 0.35f, -0.11f};
        const Vec3 tip{s * 0.55f, lift, -0.13f};
        const std::array<Vec3, 4> inner{shoulder_front, wrist, trailing, shoulder_back};
        const std::array<Vec3, 3> outer{wrist, tip, trailing};
        // Negating X reverses the winding of the same point order on one wing, so the panels are
        // built two-sided.
        mb.two_sided_face(inner, {0, 1, 0}, wing);
        mb.two_sided_face(outer, {0, 1, 0}, wing);
    }
    const std::array<Vec3, 4> fan{Vec3(-0.03f, 0, -0.15f), Vec3(0.03f, 0, -0.15f),
                                  Vec3(0.08f, 0, -0.3f), Vec3(-0.08f, 0, -0.3f)};
    mb.two_sided_face(fan, {0, 1, 0}, wing);
    return mb.finish();
}

MeshData plane_mesh() {
    MeshBuilder mb;
    const Vec4 white{0.95f, 0.95f, 0.97f, 1}, stripe{0.15f, 0.35f, 0.75f, 1};
    const Vec4 glass{0.2f, 0.3f, 0.4f, 1};
    // Fuselage along Z with a rounded nose and a tapered tail.
    mb.cylinder({0, 0, -4}, {0, 0, 4.5f}, 0.65f, 12, white);
    // Centred on the fuselage's front end with the same 0.65 radius across, so the two join
    // without a step.
    mb.sphere({0, 0, 4.5f}, {0.65f, 0.65f, 1.2f}, 6, 12, white);
    // The narrower tail rises to 0.35, the height at which the tailplane is placed.
    mb.cylinder({0, 0.1f, -4}, {0, 0.35f, -6.2f}, 0.35f, 10, white);
    mb.box({0, 0.05f, 0.5f}, {0.67f, 0.1f, 4.0f}, stripe);
    mb.box({0, 0.35f, 4.6f}, {0.45f, 0.18f, 0.4f}, glass);
    // Wings, tailplane and fin.
    mb.box({0, -0.2f, 0.6f}, {5.5f, 0.08f, 0.9f}, white);
    mb.box({0, 0.35f, -5.6f}, {1.9f, 0.06f, 0.5f}, white);
    mb.box({0, 1.2f, -5.7f}, {0.06f, 1.0f, 0.6f}, stripe);
    // Engines under the wings.
    for (float s : {-1.0f, 1.0f})
        mb.cylinder({s * 2.4f, -0.55f, 0.2f}, {s * 2.4f, -0.55f, 1.9f}, 0.3f, 10,
                    Vec4(0.7f, 0.72f, 0.75f, 1));
    return mb.finish();
}

}  // namespace manja::art
