#pragma once
// Lays pictures out on a grid over a checkerboard (so transparency shows), for looking at the
// generated art in one file.

#include <memory>
#include <vector>

#include "platform/art/image.hpp"

namespace manja::art {

// Each picture is scaled (nearest pixel) to fit a cell of `cell` pixels, keeping its proportions.
Image contact_sheet(const std::vector<std::shared_ptr<const Image>>& pictures, int cell,
                    int columns);

}  // namespace manja::art
