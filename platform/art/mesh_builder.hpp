#pragma once
// Building blocks for the generated meshes: flat faces, boxes, beams between two points,
// cylinders and spheres, each placed through the builder's current transform and wound front
// faces clockwise (see MeshData). Parts start new material slots.

#include <span>

#include "platform/art/mesh_data.hpp"

namespace manja::art {

// How a box's faces take texture coordinates.
struct BoxUv {
    // 0: every face spans the whole picture. Otherwise world units per repeat of the picture, so
    // a tiling texture keeps its scale on any box.
    float tile = 0;
    // Along the height of the side faces, when tiling (floors of a facade); 0 = same as `tile`.
    float tile_height = 0;
};

class MeshBuilder {
  public:
    MeshBuilder() = default;

    // Positions and normals of everything added next go through this transform.
    void set_transform(const Mat4& m);
    void reset_transform() { set_transform(Mat4(1)); }

    // Texture coordinates of everything added next become offset + uv * scale, to map a shape
    // into one region of a shared picture.
    void set_uv_region(Vec2 offset, Vec2 scale) {
        uv_offset_ = offset;
        uv_scale_ = scale;
    }
    void reset_uv_region() { set_uv_region(Vec2(0), Vec2(1)); }

    // Starts a new material slot; what was added so far stays in the previous ones.
    void begin_part();

    std::uint32_t vertex(Vec3 position, Vec3 normal, Vec2 uv, Vec4 colour);
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // A triangle of vertices already added, wound to face `facing` (after the transform).
    void triangle_facing(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 facing);

    // A flat convex face through `corners` facing `outward` (corners in either order; the
    // builder winds them to face it). `uvs` may be empty (all zero) or one per corner.
    void face(std::span<const Vec3> corners, Vec3 outward, Vec4 colour,
              std::span<const Vec2> uvs = {});
    // The same face seen from both sides; from behind the picture reads mirrored, as through
    // paper.
    void two_sided_face(std::span<const Vec3> corners, Vec3 outward, Vec4 colour,
                        std::span<const Vec2> uvs = {});

    void box(Vec3 centre, Vec3 half, Vec4 colour, BoxUv uv = {});
    // A box from `a` to `b` with the given cross-section; `up` orients its width.
    void beam(Vec3 a, Vec3 b, float width, float depth, Vec4 colour, Vec3 up = {0, 1, 0});
    // u around, v along from a to b. `smooth` gives round shading on the sides.
    void cylinder(Vec3 a, Vec3 b, float radius, int sides, Vec4 colour, bool caps = true,
                  bool smooth = true);
    // u around, v from the top (0) to the bottom (1). `inward` turns it for viewing from inside.
    void sphere(Vec3 centre, Vec3 radii, int rings, int segments, Vec4 colour, bool inward = false);

    const MeshData& mesh() const { return mesh_; }
    MeshData finish();

  private:
    Vec3 place(Vec3 p) const { return Vec3(transform_ * Vec4(p, 1)); }
    Vec3 place_normal(Vec3 n) const;

    MeshData mesh_;
    Mat4 transform_{1};
    glm::mat3 normal_matrix_{1};
    bool flips_ = false;
    Vec2 uv_offset_{0};
    Vec2 uv_scale_{1};
};

}  // namespace manja::art
