/*
 * Maps a kite number to a fixed local offset; numbers without a case, zero and negatives included,
 * take the default, the lowest point at y -5.8.
 */
#include "kite/tail_placement.hpp"

namespace manja::kite {

Vec3 tail_position_for_kite(int kite) {
    switch (kite) {
        case 1:
        case 17:
            return {0.1f, -5.1f, -0.1f};
        case 13:
        case 16:
            return {0.1f, -4.9f, -0.1f};
        case 24:
        case 27:
            return {0.15f, -5.5f, -0.1f};
        case 38:
            return {0.22f, -5.5f, -0.1f};
        case 39:
            return {0.1f, -5.5f, -0.1f};
        default:
            return {0.1f, -5.8f, -0.1f};
    }
}

}  // namespace manja::kite
