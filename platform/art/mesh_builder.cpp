/*
 * Turns simple shapes into the vertices and indices of one growing mesh. Shapes are described in
 * local coordinates; vertex() places each corner through the current transform and picture region
 * as it is stored, so both must be set before a shape is added. Boxes and cylinder caps go through
 * face(), and a beam is a box under a temporary transform. Winding is settled in one of two ways:
 * from local corners, with triangle() correcting for mirroring, or from stored positions, which
 * already include it. finish() closes the last part, hands the mesh over and resets the builder.
 */
#include "platform/art/mesh_builder.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace manja::art {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

Vec3 any_perpendicular(Vec3 v) {
    // v must have unit length for the 0.9 test to mean anything. Near the Y axis, X is crossed
    // instead, so (0, 1, 0) gives (0, 0, -1) rather than a zero vector that cannot be normalised.
    const Vec3 other = std::fabs(v.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    return glm::normalize(glm::cross(v, other));
}

}  // namespace

void MeshBuilder::set_transform(const Mat4& m) {
    transform_ = m;
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scale; it needs a
    // matrix that can be inverted, so no axis may be scaled to zero.
    normal_matrix_ = glm::transpose(glm::inverse(glm::mat3(m)));
    flips_ = glm::determinant(glm::mat3(m)) < 0;
}

Vec3 MeshBuilder::place_normal(Vec3 n) const {
    const Vec3 t = normal_matrix_ * n;
    const float len = glm::length(t);
    return len > 0 ? t / len : n;
}

// An open part keeps index_count 0 until the next begin_part() or finish() fills it in. Called
// first after 36 indices, this makes parts {0, 36} and {36, 0}; called on an empty mesh, part 0
// stays empty and shapes go to part 1.
void MeshBuilder::begin_part() {
    const auto count = static_cast<std::uint32_t>(mesh_.indices.size());
    if (mesh_.parts.empty()) {
        mesh_.parts.push_back({0, count});
    } else {
        SubMesh& last = mesh_.parts.back();
        last.index_count = count - last.first_index;
    }
    mesh_.parts.push_back({count, 0});
}

std::uint32_t MeshBuilder::vertex(Vec3 position, Vec3 normal, Vec2 uv, Vec4 colour) {
    mesh_.vertices.push_back(
        {place(position), place_normal(normal), uv_offset_ + uv * uv_scale_, colour});
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

void MeshBuilder::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // A mirroring transform turns the winding over; put it back.
    if (flips_) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

// facing is compared with stored positions, so flips_ is not consulted: a mirroring transform
// already shows in the cross product, and a second swap through triangle() would undo the result.
void MeshBuilder::triangle_facing(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 facing) {
    const auto& vs = mesh_.vertices;
    const Vec3 w = glm::cross(vs[b].position - vs[a].position, vs[c].position - vs[a].position);
    if (glm::dot(w, facing) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::face(std::span<const Vec3> corners, Vec3 outward, Vec4 colour,
                       std::span<const Vec2> uvs) {
    const std::size_t n = corners.size();
    if (n < 3) return;
    const Vec3 normal = glm::normalize(outward);
    // The first three corners decide the order for the whole face, so they must not lie on one
    // line. The test uses local corners, leaving mirroring to triangle().
    const Vec3 winding = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    const bool reverse = glm::dot(winding, normal) < 0;
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (std::size_t i = 0; i < n; ++i)
        vertex(corners[i], normal, uvs.size() == n ? uvs[i] : Vec2(0), colour);
    for (std::uint32_t i = 1; i + 1 < n; ++i) {
        if (reverse)
            triangle(first, first + i + 1, first + i);
        else
            triangle(first, first + i, first + i + 1);
    }
}

void MeshBuilder::two_sided_face(std::span<const Vec3> corners, Vec3 outward, Vec4 colour,
                                 std::span<const Vec2> uvs) {
    face(corners, outward, colour, uvs);
    face(corners, -outward, colour, uvs);
}

void MeshBuilder::box(Vec3 c, Vec3 h, Vec4 colour, BoxUv uv) {
    // Each face: its outward axis, and the two axes that run right and down across it.
    struct Side {
        Vec3 out, right, down;
    };
    static constexpr std::array<Side, 6> kSides{{
        {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
        {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    }};
    for (const Side& s : kSides) {
        const Vec3 centre = c + s.out * h;
        const Vec3 r = s.right * h, d = s.down * h;
        const std::array<Vec3, 4> corners{centre - r - d, centre + r - d, centre + r + d,
                                          centre - r + d};
        std::array<Vec2, 4> uvs{Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
        // With tile 0 the unit square stands. Otherwise a face 6 units wide with tile 2 gets w = 3
        // repeats; lengths are taken before the transform, so a scaling transform stretches the
        // pattern.
        if (uv.tile > 0) {
            const bool side_face = s.out.y == 0;
            const float w = 2 * glm::length(r) / uv.tile;
            const float tall = side_face && uv.tile_height > 0 ? uv.tile_height : uv.tile;
            const float hgt = 2 * glm::length(d) / tall;
            // Textures keep their world position on top faces, so roofs do not all look alike.
            const Vec2 o = side_face ? Vec2(0) : Vec2(centre.x, -centre.z) / uv.tile;
            uvs = {o + Vec2(0, 0), o + Vec2(w, 0), o + Vec2(w, hgt), o + Vec2(0, hgt)};
        }
        face(corners, s.out, colour, uvs);
    }
}

void MeshBuilder::beam(Vec3 a, Vec3 b, float width, float depth, Vec4 colour, Vec3 up) {
    const Vec3 along = b - a;
    const float len = glm::length(along);
    if (len <= 0) return;
    const Vec3 axis = along / len;
    Vec3 side = glm::cross(up, axis);
    if (glm::length(side) < 1e-4f) side = any_perpendicular(axis);
    side = glm::normalize(side);
    // Width runs along side and depth along front. This order gives the columns side, axis, front
    // a determinant of -1, so the beam's frame mirrors; set_transform() notes it and triangle()
    // restores the winding.
    const Vec3 front = glm::cross(axis, side);
    Mat4 m(1);
    m[0] = Vec4(side, 0);
    m[1] = Vec4(axis, 0);
    m[2] = Vec4(front, 0);
    m[3] = Vec4((a + b) * 0.5f, 1);
    const Mat4 saved = transform_;
    // saved * m places the box first and then applies the caller's transform. Restoring through
    // set_transform() also brings back the matching normal matrix and flips_.
    set_transform(saved * m);
    box(Vec3(0), {width / 2, len / 2, depth / 2}, colour);
    set_transform(saved);
}

void MeshBuilder::cylinder(Vec3 a, Vec3 b, float radius, int sides, Vec4 colour, bool caps,
                           bool smooth) {
    const Vec3 along = b - a;
    if (glm::length(along) <= 0 || sides < 3) return;
    const Vec3 axis = glm::normalize(along);
    const Vec3 x = any_perpendicular(axis);
    const Vec3 y = glm::cross(axis, x);
    auto rim = [&](int i) {
        const float t = kTau * static_cast<float>(i) / sides;
        return x * std::cos(t) + y * std::sin(t);
    };
    // Each side has four vertices of its own, so u can end at 1 on the last side while the first
    // starts at 0 on the same edge.
    for (int i = 0; i < sides; ++i) {
        const Vec3 d0 = rim(i), d1 = rim(i + 1);
        const float u0 = static_cast<float>(i) / sides, u1 = static_cast<float>(i + 1) / sides;
        const Vec3 p[4] = {a + d0 * radius, a + d1 * radius, b + d1 * radius, b + d0 * radius};
        const Vec2 uv[4] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
        if (!smooth) {
            face(p, glm::normalize(d0 + d1), colour, uv);
            continue;
        }
        const Vec3 n[4] = {d0, d1, d1, d0};
        const Vec3 winding = glm::cross(p[1] - p[0], p[2] - p[0]);
        const bool reverse = glm::dot(winding, d0 + d1) < 0;
        std::uint32_t v[4];
        for (int k = 0; k < 4; ++k) v[k] = vertex(p[k], n[k], uv[k], colour);
        if (reverse) {
            triangle(v[0], v[2], v[1]);
            triangle(v[0], v[3], v[2]);
        } else {
            triangle(v[0], v[1], v[2]);
            triangle(v[0], v[2], v[3]);
        }
    }
    if (!caps) return;
    std::vector<Vec3> ring_a, ring_b;
    std::vector<Vec2> uv;
    for (int i = 0; i < sides; ++i) {
        const Vec3 d = rim(i);
        ring_a.push_back(a + d * radius);
        ring_b.push_back(b + d * radius);
        uv.push_back(Vec2(0.5f) +
                     0.5f * Vec2(std::cos(kTau * i / sides), std::sin(kTau * i / sides)));
    }
    face(ring_a, -axis, colour, uv);
    face(ring_b, axis, colour, uv);
}

void MeshBuilder::sphere(Vec3 centre, Vec3 radii, int rings, int segments, Vec4 colour,
                         bool inward) {
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / rings;
        const float phi = std::numbers::pi_v<float> * v;  // 0 at the top
        // Exactly zero at the poles, so their collapsed triangles are recognised and left out.
        const float ring = (r == 0 || r == rings) ? 0.0f : std::sin(phi);
        const float height = r == 0 ? 1.0f : (r == rings ? -1.0f : std::cos(phi));
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float theta = kTau * u;
            const Vec3 dir{ring * std::cos(theta), height, ring * std::sin(theta)};
            // On an ellipsoid the normal follows dir / radii, not dir, so no radius may be zero.
            const Vec3 n = glm::normalize(dir / radii);
            vertex(centre + dir * radii, inward ? -n : n, {u, v}, colour);
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = first + static_cast<std::uint32_t>(r) * row + s;
            const std::uint32_t b = a + 1, c = a + row, d = a + row + 1;
            // Seen from outside with +y up, a->b runs one way round the axis; wind each
            // triangle against its outward normal when the sphere is seen from inside.
            const auto& vs = mesh_.vertices;
            // Stored positions and normals both carry the transform, and inward spheres carry
            // negated normals, so this one test covers mirroring and both viewing sides. Indices
            // are written directly because triangle() would swap again.
            auto add = [&](std::uint32_t i, std::uint32_t j, std::uint32_t k) {
                const Vec3 w =
                    glm::cross(vs[j].position - vs[i].position, vs[k].position - vs[i].position);
                if (glm::dot(w, vs[i].normal + vs[j].normal + vs[k].normal) < 0) std::swap(j, k);
                mesh_.indices.insert(mesh_.indices.end(), {i, j, k});
            };
            // a and b coincide in the top row, c and d at the bottom, so each pole row gives one
            // triangle per segment: 4 rings of 8 segments make 48.
            if (r > 0) add(a, b, d);
            if (r + 1 < rings) add(a, d, c);
        }
    }
}

MeshData MeshBuilder::finish() {
    if (!mesh_.parts.empty()) {
        SubMesh& last = mesh_.parts.back();
        last.index_count = static_cast<std::uint32_t>(mesh_.indices.size()) - last.first_index;
    }
    MeshData out = std::move(mesh_);
    mesh_ = MeshData{};
    reset_transform();
    reset_uv_region();
    return out;
}

}  // namespace manja::art
