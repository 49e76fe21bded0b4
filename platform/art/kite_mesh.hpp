#pragma once
// The kite itself and its tails. The kite is a diamond of paper with a slight bow: it stands in
// the XY plane facing +Z (the picture side), its wing tips bent back towards -Z, centre at the
// origin, and its texture coordinates map the kite picture corner to corner. Part 0 is the paper
// (the kite's material), part 1 the bamboo spine and bow (vertex colour). Both sides are drawn.
// Tails hang from their origin down -Y; part 0 takes the tail picture.

#include "platform/art/mesh_data.hpp"

namespace manja::art {

struct KiteShape {
    float width = 10;   // wing tip to wing tip
    float height = 10;  // top to bottom corner; the tail ties on at (0, -height / 2, 0)
    float bow = 0.9f;   // how far the wing tips lie behind the centre
    int divisions = 8;  // grid cells along each edge
};

MeshData kite_mesh(const KiteShape& shape = {});

enum class TailShape { Pennant, Ribbon, Forked, Streamer, DoublePennant, Tassel };
inline constexpr int kTailDesigns = 6;

// Shape of tail design `index` (0..kTailDesigns-1; others wrap round).
TailShape tail_shape(int index);
MeshData tail_mesh(int index);

}  // namespace manja::art
