#pragma once
// The reel ("Firki") the string is wound on: two spoked wheels joined by bars round a barrel of
// string, on an axle whose ends are the handles. Its axis is X (it turns about X as string goes
// out or comes in), centred at the origin, about half a metre from grip to grip.
// Part 0 wears the reel's texture (reel_texture: barrel in the top half, rim paint below);
// part 1 is the wooden axle and the grips in vertex colours.

#include "platform/art/mesh_data.hpp"

namespace manja::art {

inline constexpr float kReelHalfLength = 0.26f;  // centre to the end of a handle

MeshData reel_mesh();

}  // namespace manja::art
