/*
 * Builds the whole reel with one MeshBuilder, in an order that matters. Each picture region is set
 * just before the shapes that wear it: the barrel takes the top half, the wheels and bars the
 * bottom half. begin_part() then splits off the axle, grips and knobs, which carry their colour in
 * their vertices.
 */
#include "platform/art/reel_mesh.hpp"

#include <cmath>
#include <numbers>

#include "platform/art/mesh_builder.hpp"

namespace manja::art {

MeshData reel_mesh() {
    constexpr float kTau = 2 * std::numbers::pi_v<float>;
    constexpr float kRim = 0.13f, kWheelX = 0.1f, kBarrel = 0.085f, kBar = 0.016f;
    constexpr int kRimSegments = 16, kSpokes = 6;
    const Vec4 white{1, 1, 1, 1};
    MeshBuilder b;
    auto around = [](float radius, float angle) {
        return Vec3(0, radius * std::cos(angle), radius * std::sin(angle));
    };

    // Barrel of wound string.
    b.set_uv_region({0, 0}, {1, 0.5f});
    b.cylinder({-kWheelX, 0, 0}, {kWheelX, 0, 0}, kBarrel, 16, white, false, true);

    // Wheels, spokes and the bars between the wheels, in the rims' paint.
    b.set_uv_region({0, 0.5f}, {1, 0.5f});
    for (float x : {-kWheelX, kWheelX}) {
        for (int i = 0; i < kRimSegments; ++i) {
            const float a0 = kTau * static_cast<float>(i) / kRimSegments;
            const float a1 = kTau * static_cast<float>(i + 1) / kRimSegments;
            b.beam(Vec3(x, 0, 0) + around(kRim, a0), Vec3(x, 0, 0) + around(kRim, a1), kBar, kBar,
                   white, {1, 0, 0});
        }
        for (int i = 0; i < kSpokes; ++i) {
            const float a = kTau * static_cast<float>(i) / kSpokes;
            b.beam(Vec3(x, 0, 0) + around(0.02f, a), Vec3(x, 0, 0) + around(kRim, a), kBar * 0.8f,
                   kBar * 0.8f, white, {1, 0, 0});
        }
        b.cylinder({x - kBar, 0, 0}, {x + kBar, 0, 0}, 0.03f, 10, white, true, false);
    }
    for (int i = 0; i < 4; ++i) {
        // The half step puts the bars at 45, 135, 225 and 315 degrees; at 0.93 of kRim their
        // centres sit just inside the rim line.
        const float a = kTau * (static_cast<float>(i) + 0.5f) / 4;
        b.beam(Vec3(-kWheelX, 0, 0) + around(kRim * 0.93f, a),
               Vec3(kWheelX, 0, 0) + around(kRim * 0.93f, a), kBar, kBar, white, {0, 1, 0});
    }
    b.reset_uv_region();

    // Axle through the middle, with wrapped grips at both ends and round knobs.
    b.begin_part();
    const Vec4 wood{0.62f, 0.42f, 0.22f, 1}, grip{0.7f, 0.12f, 0.14f, 1};
    b.cylinder({-kReelHalfLength, 0, 0}, {kReelHalfLength, 0, 0}, 0.012f, 8, wood);
    for (float s : {-1.0f, 1.0f}) {
        // cylinder() takes its axis from its two end points, so the end at s = -1 needs no special
        // case. The knob starts at 0.238 and swallows the grip's end at 0.24.
        b.cylinder({s * 0.16f, 0, 0}, {s * 0.24f, 0, 0}, 0.02f, 8, grip);
        b.sphere({s * kReelHalfLength, 0, 0}, Vec3(0.022f), 4, 8, wood);
    }
    return b.finish();
}

}  // namespace manja::art
