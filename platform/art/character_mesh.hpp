#pragma once
// Low-poly people for the rooftops: the computer players who fly the other kites, holding their
// reel in front of them. Feet at the origin, facing +Z, about 1.75 m tall. Five sets of clothes
// (0..4), in vertex colours; one part, no texture.

#include "platform/art/mesh_data.hpp"

namespace manja::art {

inline constexpr int kClothingVariants = 5;

enum class Pose { HoldingReel, Standing, Cheering };

// Where the centre of the reel sits in the HoldingReel pose (the hands are on its handles).
inline const Vec3 kCharacterReelHold{0, 1.05f, 0.36f};

MeshData character_mesh(int clothing, Pose pose = Pose::HoldingReel);

}  // namespace manja::art
