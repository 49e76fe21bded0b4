#pragma once
// A small software renderer for looking at generated meshes in the tests' contact sheets: one
// sun, vertex colours times the part's picture, back faces culled by our winding rule. It is a
// viewing aid only; the game draws with the renderer.

#include <vector>

#include "platform/art/colour.hpp"
#include "platform/art/image.hpp"
#include "platform/art/mesh_data.hpp"

namespace manja::art::test {

struct PreviewView {
    Vec3 eye{0, 0, -10};
    Vec3 target{0};
    float fov_degrees = 40;
};

// Adds `extra` moved by `offset` to `into`, its parts after those of `into`.
void append_mesh(MeshData& into, const MeshData& extra, Vec3 offset);

// `textures[p]` is the picture of part p (nullptr or missing: plain vertex colour).
// Draws into `into` over what is there.
void draw_preview(Image& into, const MeshData& mesh, const std::vector<const Image*>& textures,
                  const PreviewView& view);

}  // namespace manja::art::test
