#pragma once
// Where a kite's tail hangs, by kite number: each kite shape has its tail at its own point.

#include "platform/core/math.hpp"

namespace manja::kite {

// The tail object's local position under a kite of this number.
Vec3 tail_position_for_kite(int kite);

}  // namespace manja::kite
