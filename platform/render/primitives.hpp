#pragma once
// Simple meshes every scene can use, in the game's left-handed space: boxes, quads, cylinders,
// spheres. Texture coordinates follow the pictures' rows: (0, 0) is a picture's top left.

#include "platform/art/mesh_data.hpp"

namespace manja::render {

// A box of `size` centred on the origin; each face maps the whole picture, scaled by the face's
// size in metres times `uv_per_metre` when that is above 0 (so a facade texture tiles).
art::MeshData box_mesh(Vec3 size = Vec3(1), float uv_per_metre = 0);
// A flat quad in the XZ plane facing +Y, `size` metres, picture repeated `tiles` times.
art::MeshData ground_quad(Vec2 size, Vec2 tiles = Vec2(1));
// A quad in the XY plane facing -Z (towards a camera looking along +Z), centred on the origin.
art::MeshData billboard_quad(Vec2 size);
// Upright cylinder of `radius` and `height` standing on the origin, with caps.
art::MeshData cylinder_mesh(float radius, float height, int segments = 16);
art::MeshData sphere_mesh(float radius, int rings = 10, int segments = 16);

// Appends `part` to `into`, moved by `offset` and tinted by `color`.
void append_mesh(art::MeshData& into, const art::MeshData& part, Vec3 offset = Vec3(0),
                 Vec4 color = Vec4(1));

}  // namespace manja::render
