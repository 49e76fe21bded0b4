#pragma once
// Tail pictures: the paper or cloth of tail design `index`, drawn down its length (the top row
// ties to the kite). They fit the strips of tail_mesh(index).

#include <cstdint>

#include "platform/art/image.hpp"

namespace manja::art {

Image tail_picture(int index, std::uint64_t seed, int width = 64, int height = 256);

}  // namespace manja::art
