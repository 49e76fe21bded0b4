/*
 * Finds a prize by exact match on the signed whole-degree rest: -73 gives the 500-coin sector,
 * while 73 matches nothing and returns null.
 */
#include "frontend/fortune_wheel_prizes.hpp"

#include <algorithm>
#include <cmath>

namespace manja::frontend {

const WheelSector* sector_for_remainder(int remainder) {
    for (const WheelSector& s : kWheelSectors) {
        if (s.remainder == remainder) return &s;
    }
    return nullptr;
}

float wheel_ease(float h) {
    h = std::clamp(h, 0.0f, 1.0f);
    return h * h * h * (h * (6 * h - 15) + 10);
}

float wheel_rest_angle(float final_angle) {
    return std::fmod(final_angle, 360.0f);
}

}  // namespace manja::frontend
