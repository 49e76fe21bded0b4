#pragma once
// Things that pass across the sky: a bird and a small aeroplane, both flying along +Z with +Y
// up, in plain vertex colours (one part). The bird is about 1 unit from wing tip to wing tip,
// the plane about 12 units long.

#include "platform/art/mesh_data.hpp"

namespace manja::art {

// wings_up: the bird's wings raised (for flapping by swapping two meshes).
MeshData bird_mesh(bool wings_up = false);
MeshData plane_mesh();

}  // namespace manja::art
