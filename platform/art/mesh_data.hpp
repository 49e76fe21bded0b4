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

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    bool empty() const { return indices.empty(); }
};

}  // namespace manja::art
