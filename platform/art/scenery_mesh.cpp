/*
 * Makes the sky dome and the ground as plain grids through a MeshBuilder left at its default
 * transform. The dome stores all its vertices first and joins them by row and column afterwards;
 * the ground adds separate square faces. Neither starts a part, so each mesh draws as one.
 */
#include "platform/art/scenery_mesh.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "platform/art/mesh_builder.hpp"

namespace manja::art {

MeshData sky_dome(float radius, int segments, int rings) {
    constexpr float kPi = std::numbers::pi_v<float>;
    constexpr float kSkirt = -20.0f;  // degrees below the horizon
    MeshBuilder mb;
    const Vec4 white{1, 1, 1, 1};
    const int rows = rings + 2;  // the rings above the horizon, the horizon, the skirt
    auto elevation = [&](int r) {
        // Rows are evenly spaced from 90 down to 0 degrees: with 12 rings, row 3 lies at 67.5.
        // rings must be at least 1.
        if (r <= rings) return 90.0f * (1 - static_cast<float>(r) / rings);
        return kSkirt;
    };
    for (int r = 0; r < rows; ++r) {
        const float e = elevation(r) * kPi / 180;
        // The skirt at -20 degrees would give 1.22, so it is held at 1.
        const float v = std::min(1 - elevation(r) / 90.0f, 1.0f);
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float a = 2 * kPi * u;
            const Vec3 dir{std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)};
            // The zenith row collapses to a point; spread its u so each wedge samples its own.
            const float uu = r == 0 ? (static_cast<float>(s) + 0.5f) / segments : u;
            mb.vertex(dir * radius, -dir, {uu, v}, white);
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = static_cast<std::uint32_t>(r) * row + s;
            const std::uint32_t b = a + 1, c = a + row, d = a + row + 1;
            const Vec3 inward = -mb.mesh().vertices[c].position;
            // In the top row a and b are one point, so the wedge is a, d, c alone.
            if (r > 0) mb.triangle_facing(a, b, d, inward);
            mb.triangle_facing(a, d, c, inward);
        }
    return mb.finish();
}

MeshData ground_plane(float size, float tile, int divisions) {
    MeshBuilder mb;
    const float half = size / 2;
    const float step = size / static_cast<float>(divisions);
    for (int j = 0; j < divisions; ++j)
        for (int i = 0; i < divisions; ++i) {
            const float x0 = -half + step * i, z0 = -half + step * j;
            const std::array<Vec3, 4> corners{Vec3(x0, 0, z0 + step), Vec3(x0 + step, 0, z0 + step),
                                              Vec3(x0 + step, 0, z0), Vec3(x0, 0, z0)};
            std::array<Vec2, 4> uvs;
            // Taken from position, not restarted per cell, so the pattern runs on across cells: at
            // 75 units a cell and tile 8, each holds 9.375 repeats.
            for (std::size_t k = 0; k < 4; ++k) uvs[k] = Vec2(corners[k].x, -corners[k].z) / tile;
            mb.face(corners, {0, 1, 0}, {1, 1, 1, 1}, uvs);
        }
    return mb.finish();
}

}  // namespace manja::art
