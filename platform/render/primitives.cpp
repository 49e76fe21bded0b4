/*
 * Builds meshes as plain vertex and index lists, white by default so that a tint can be multiplied
 * in later. Flat shapes are put together from one four-corner face helper, while the cylinder and
 * sphere walk around angles and link neighbouring columns by index arithmetic. Vertices are shared
 * only where normal and texture coordinate agree, so edges and seams repeat positions.
 */
#include "platform/render/primitives.hpp"

#include <algorithm>
#include <cmath>

namespace manja::render {
namespace {

// `u` and `v` are half extents pointing right and up as seen from outside, so a face spans twice
// their length. The two triangles share the diagonal from top left to bottom right, and `base`
// lets faces pile up in one mesh.
void add_face(art::MeshData& m, Vec3 centre, Vec3 u, Vec3 v, Vec3 normal, Vec2 uv_size) {
    const auto base = std::uint32_t(m.vertices.size());
    // Corners: top-left, top-right, bottom-right, bottom-left as seen from outside.
    const Vec3 p[4] = {centre - u + v, centre + u + v, centre + u - v, centre - u - v};
    const Vec2 t[4] = {{0, 0}, {uv_size.x, 0}, {uv_size.x, uv_size.y}, {0, uv_size.y}};
    for (int i = 0; i < 4; ++i) m.vertices.push_back({p[i], normal, t[i], Vec4(1)});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

art::MeshData box_mesh(Vec3 size, float uv_per_metre) {
    art::MeshData m;
    const Vec3 h = size * 0.5f;
    // With size (4, 3, 2) and 0.5 per metre, the +Z face gets 2 x 1.5 repeats and the +X face 1 x
    // 1.5; at 0 or below each face shows the picture once.
    auto uv = [&](float w, float hgt) {
        return uv_per_metre > 0 ? Vec2(w, hgt) * uv_per_metre : Vec2(1);
    };
    // +Z, -Z, +X, -X, +Y, -Y; u to the right and v up as seen from outside.
    add_face(m, {0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0}, {0, 0, 1}, uv(size.x, size.y));
    add_face(m, {0, 0, -h.z}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, -1}, uv(size.x, size.y));
    add_face(m, {h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, {1, 0, 0}, uv(size.z, size.y));
    add_face(m, {-h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0}, {-1, 0, 0}, uv(size.z, size.y));
    add_face(m, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, {0, 1, 0}, uv(size.x, size.z));
    add_face(m, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z}, {0, -1, 0}, uv(size.x, size.z));
    return m;
}

art::MeshData ground_quad(Vec2 size, Vec2 tiles) {
    art::MeshData m;
    add_face(m, Vec3(0), {size.x * 0.5f, 0, 0}, {0, 0, size.y * 0.5f}, {0, 1, 0}, tiles);
    return m;
}

art::MeshData billboard_quad(Vec2 size) {
    art::MeshData m;
    add_face(m, Vec3(0), {size.x * 0.5f, 0, 0}, {0, size.y * 0.5f, 0}, {0, 0, -1}, Vec2(1));
    return m;
}

art::MeshData cylinder_mesh(float radius, float height, int segments) {
    art::MeshData m;
    segments = std::max(segments, 3);
    // Runs to `segments` inclusive: the last column lies on the first but needs u = 1 instead of
    // 0, or the picture would run backwards across the seam. 16 segments give 34 side vertices.
    for (int i = 0; i <= segments; ++i) {
        const float a = 6.2831853f * float(i) / float(segments);
        const Vec3 n(std::sin(a), 0, std::cos(a));
        const float u = float(i) / float(segments);
        m.vertices.push_back({n * radius + Vec3(0, height, 0), n, {u, 0}, Vec4(1)});
        m.vertices.push_back({n * radius, n, {u, 1}, Vec4(1)});
    }
    for (int i = 0; i < segments; ++i) {
        // Each column stored its top vertex and then its bottom one, so column i starts at 2 * i
        // and the next column at a + 2.
        const auto a = std::uint32_t(i * 2);
        m.indices.insert(m.indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
    // The caps have their own rim vertices because their normals point along Y while the side's
    // point outwards.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? height : 0;
        const Vec3 n(0, cap == 0 ? 1 : -1, 0);
        const auto centre = std::uint32_t(m.vertices.size());
        m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}, Vec4(1)});
        for (int i = 0; i <= segments; ++i) {
            const float a = 6.2831853f * float(i) / float(segments);
            const Vec3 d(std::sin(a), 0, std::cos(a));
            // The cap shows the circle inscribed in the picture; z is subtracted because v grows
            // downwards, so d.z = 1 lands on v = 0.
            m.vertices.push_back(
                {d * radius + Vec3(0, y, 0), n, {0.5f + d.x * 0.5f, 0.5f - d.z * 0.5f}, Vec4(1)});
        }
        for (int i = 0; i < segments; ++i) {
            m.indices.insert(m.indices.end(), {centre, centre + 1 + std::uint32_t(i),
                                               centre + 2 + std::uint32_t(i)});
        }
    }
    return m;
}

art::MeshData sphere_mesh(float radius, int rings, int segments) {
    art::MeshData m;
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    // Rows run from the top pole (v = 0) to the bottom one. A pole's row still holds segments + 1
    // vertices at practically one point, each with its own u. The defaults give 11 rows of 17, 187
    // vertices.
    for (int r = 0; r <= rings; ++r) {
        const float v = float(r) / float(rings);
        const float phi = 3.1415927f * v;
        for (int s = 0; s <= segments; ++s) {
            const float u = float(s) / float(segments);
            const float th = 6.2831853f * u;
            const Vec3 n(std::sin(phi) * std::sin(th), std::cos(phi), std::sin(phi) * std::cos(th));
            m.vertices.push_back({n * radius, n, {u, v}, Vec4(1)});
        }
    }
    const auto row = std::uint32_t(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = std::uint32_t(r) * row + std::uint32_t(s);
            m.indices.insert(m.indices.end(), {a, a + row, a + row + 1, a, a + row + 1, a + 1});
        }
    }
    return m;
}

void append_mesh(art::MeshData& into, const art::MeshData& part, Vec3 offset, Vec4 color) {
    // Taken before anything is added: with 24 vertices already present, the part's index 2 becomes
    // 26. `into` and `part` must be different meshes, since `into` grows during the loop.
    const auto base = std::uint32_t(into.vertices.size());
    for (art::Vertex v : part.vertices) {
        v.position += offset;
        v.color *= color;
        into.vertices.push_back(v);
    }
    for (std::uint32_t i : part.indices) into.indices.push_back(base + i);
}

}  // namespace manja::render
