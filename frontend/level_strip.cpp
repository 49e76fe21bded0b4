/*
 * Maps a selected level to a clamped scroll offset and a frame time to an easing step.
 */
#include "frontend/level_strip.hpp"

#include <algorithm>

namespace manja::frontend {

float level_strip_left_offset(int level) {
    if (level < 1 || level > 15) return 0;
    // Level 3 gives -220; level 1 gives 680, held at 0; level 14 gives -5170, held at -5000.
    return std::clamp(-220.0f - 450.0f * static_cast<float>(level - 3), -5000.0f, 0.0f);
}

float ease_fraction(double dt) {
    return static_cast<float>(std::clamp(10.0 * dt, 0.0, 1.0));
}

}  // namespace manja::frontend
