#pragma once
// Geometry as the art generators make it and the renderer draws it: triangles with positions,
// normals, texture coordinates and vertex colours, in the game's left-handed space.

#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"

namespace manja::art {

struct Vertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
    Vec4 color{1, 1, 1, 1};
};

// A run of indices drawn with one material slot of the renderer (slot = position in `parts`).
struct SubMesh {
    std::uint32_t first_index = 0;
    std::uint32_t index_count = 0;
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    bool empty() const { return indices.empty(); }

    // Material slots. Empty means one part holding every index. The art generators wind front
    // faces clockwise as seen from the front (the side the normal points to), so the normal of
    // triangle a, b, c is normalize(cross(b - a, c - a)) in our left-handed space; texture
    // coordinate (0, 0) is the first pixel of the picture's top row.
    std::vector<SubMesh> parts;

    std::size_t part_count() const { return parts.empty() ? (empty() ? 0 : 1) : parts.size(); }
    SubMesh part(std::size_t i) const {
        if (parts.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
        return i < parts.size() ? parts[i] : SubMesh{};
    }
};

}  // namespace manja::art
