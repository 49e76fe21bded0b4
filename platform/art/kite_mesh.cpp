/*
 * Builds the triangle meshes for the kite and its tails. kite_mesh samples one bent diamond
 * surface twice, for front and back, then opens a second part and lays the sticks along that same
 * surface. tail_mesh picks a shape by index and assembles it from strips of two-sided quads. Both
 * collect their geometry in a local MeshBuilder and hand over the result of finish, so parts have
 * to be added in the order the materials expect.
 */
#include "platform/art/kite_mesh.hpp"

#include <array>
#include <cmath>

#include "platform/art/mesh_builder.hpp"

namespace manja::art {

namespace {

constexpr Vec4 kBamboo{0.55f, 0.4f, 0.22f, 1};
constexpr Vec4 kWhite{1, 1, 1, 1};

// The remainder of a negative number is negative in C++, hence the second step: for -1 and 6 it
// gives -1, then 5. The count must be above zero.
int wrap(int index, int count) {
    return ((index % count) + count) % count;
}

}  // namespace

MeshData kite_mesh(const KiteShape& shape) {
    MeshBuilder b;
    const float hw = shape.width / 2, hh = shape.height / 2;
    // At least one cell, since n divides the grid coordinates below.
    const int n = std::max(shape.divisions, 1);
    auto surface = [&](float s, float t) {
        // (s, t) across a square that turns 45 degrees into the diamond: corners top, right,
        // bottom, left.
        const Vec2 top{0, hh}, right{hw, 0}, bottom{0, -hh}, left{-hw, 0};
        // Bilinear blend of the four corners: (0, 0) gives the top, (1, 0) the right, (1, 1) the
        // bottom, (0, 1) the left, and (0.5, 0.5) the origin.
        const Vec2 p =
            (1 - s) * (1 - t) * top + s * (1 - t) * right + s * t * bottom + (1 - s) * t * left;
        const float k = p.x / hw;
        // The bend depends on x alone. With the default bow of 0.9 the wing tips lie at z = -0.9,
        // and points halfway out at -0.225.
        return Vec3(p.x, p.y, -shape.bow * k * k);
    };
    auto normal_at = [&](Vec3 p) {
        // z = -bow (x / hw)^2, so dz/dx = -2 bow x / hw^2; the front normal leans outwards.
        const float dzdx = -2 * shape.bow * p.x / (hw * hw);
        // At the right tip of the default kite dz/dx is -2 * 0.9 * 5 / 25 = -0.36, so the normal
        // leans towards (0.36, 0, 1).
        return glm::normalize(Vec3(-dzdx, 0, 1));
    };
    // Mesh y points up but picture rows run down, so v is flipped: the top corner maps to (0.5, 0)
    // and the left one to (0, 0.5).
    auto uv_at = [&](Vec3 p) { return Vec2(p.x / shape.width + 0.5f, 0.5f - p.y / shape.height); };

    // Front and back need opposite normals and so cannot share vertices; the grid is stored twice,
    // 162 vertices for 8 divisions.
    for (float side : {1.0f, -1.0f}) {
        const auto first = static_cast<std::uint32_t>(b.mesh().vertices.size());
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                const Vec3 p = surface(static_cast<float>(i) / n, static_cast<float>(j) / n);
                b.vertex(p, normal_at(p) * side, uv_at(p), kWhite);
            }
        const auto row = static_cast<std::uint32_t>(n + 1);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                // Corner of cell (i, j), offset by the vertices already stored for the other side.
                // The two triangles share the diagonal from a to a + row + 1.
                const std::uint32_t a = first + static_cast<std::uint32_t>(j) * row + i;
                const Vec3 facing{0, 0, side};
                b.triangle_facing(a, a + 1, a + row + 1, facing);
                b.triangle_facing(a, a + row + 1, a + row, facing);
            }
    }

    // The sticks, just proud of the front: the spine straight down, the bow arched over the
    // upper half from wing tip to wing tip.
    b.begin_part();
    // Also used as the lift in front of the paper, so thickness and clearance grow together with
    // the width.
    const float stick = shape.width * 0.012f;
    const Vec3 lift{0, 0, stick};
    b.beam(Vec3(0, hh, 0) + lift, Vec3(0, -hh, 0) + lift, stick, stick, kBamboo, {0, 0, 1});
    constexpr int kBowSegments = 12;
    Vec3 prev;
    for (int i = 0; i <= kBowSegments; ++i) {
        const float t = static_cast<float>(i) / kBowSegments;
        const float x = (2 * t - 1) * hw;
        // Quadratic arch through both wing tips, peaking at 0.45 of the half height.
        const float y = hh * 0.45f * (1 - (2 * t - 1) * (2 * t - 1));
        const float k = x / hw;
        // Repeats the paper's own bend and adds the lift; a bow without it would stand away from
        // the paper at the wing tips.
        const Vec3 p{x, y, -shape.bow * k * k + stick};
        // The first point only sets the start, so 13 points give 12 beams.
        if (i > 0) b.beam(prev, p, stick, stick, kBamboo, {0, 0, 1});
        prev = p;
    }
    return b.finish();
}

// This order is not that of the enum (index 3 is DoublePennant, enum value 3 is Streamer), so an
// index must go through the table and not through a cast.
TailShape tail_shape(int index) {
    static constexpr std::array<TailShape, kTailDesigns> kShapes{
        TailShape::Pennant,       TailShape::Ribbon, TailShape::Forked,
        TailShape::DoublePennant, TailShape::Tassel, TailShape::Streamer};
    return kShapes[static_cast<std::size_t>(wrap(index, kTailDesigns))];
}

MeshData tail_mesh(int index) {
    MeshBuilder b;
    const TailShape shape = tail_shape(index);
    // A strip down from the origin: its half width at each step, a gentle sway sideways and
    // back, and u across / v down the picture.
    auto strip = [&](float length, float top_half, float end_half, float x_offset, int steps,
                     float sway) {
        for (int i = 0; i < steps; ++i) {
            auto at = [&](int k) {
                const float t = static_cast<float>(k) / steps;
                const float half = top_half + (end_half - top_half) * t;
                // Both terms carry a factor t, so a strip starts centred on its origin however far
                // it drifts or sways further down.
                const float x = x_offset * t + sway * std::sin(t * 3.1f) * t;
                const float z = -0.15f * length * t * t;
                return std::array<Vec3, 2>{Vec3(x - half, -length * t, z),
                                           Vec3(x + half, -length * t, z)};
            };
            const auto top = at(i), bottom = at(i + 1);
            const float v0 = static_cast<float>(i) / steps, v1 = static_cast<float>(i + 1) / steps;
            const std::array<Vec3, 4> quad{top[0], top[1], bottom[1], bottom[0]};
            const std::array<Vec2, 4> uv{Vec2(0, v0), Vec2(1, v0), Vec2(1, v1), Vec2(0, v1)};
            // Across (+x) times down (-y) points to -Z, which is why the face is given the negated
            // vector as its front.
            const Vec3 outward = glm::cross(quad[1] - quad[0], quad[3] - quad[0]);
            // A quad without area has no direction to face, so it is left out.
            if (glm::length(outward) < 1e-8f) continue;
            b.two_sided_face(quad, -outward, kWhite, uv);
        }
    };
    switch (shape) {
        case TailShape::Pennant:
            strip(2.2f, 0.9f, 0.02f, 0, 4, 0.05f);
            break;
        case TailShape::DoublePennant:
            strip(1.6f, 0.8f, 0.02f, 0, 3, 0);
            // The second pennant starts 1.2 down while the first is 1.6 long, so they overlap by
            // 0.4. The transform is reset afterwards so that it does not reach later geometry.
            b.set_transform(glm::translate(Mat4(1), Vec3(0, -1.2f, -0.05f)));
            strip(1.6f, 0.7f, 0.02f, 0, 3, 0.05f);
            b.reset_transform();
            break;
        case TailShape::Ribbon:
            strip(5.5f, 0.3f, 0.25f, 0, 12, 0.6f);
            break;
        case TailShape::Streamer:
            strip(8.0f, 0.18f, 0.1f, 0, 16, 0.9f);
            break;
        case TailShape::Forked:
            // Both tails leave the same origin and drift 0.9 to either side, with opposite sway so
            // that they mirror each other.
            strip(4.5f, 0.18f, 0.12f, -0.9f, 10, 0.3f);
            strip(4.5f, 0.18f, 0.12f, 0.9f, 10, -0.3f);
            break;
        case TailShape::Tassel:
            strip(3.0f, 0.45f, 0.6f, 0, 6, 0.2f);
            break;
    }
    return b.finish();
}

}  // namespace manja::art
