#pragma once
// Where the level strip scrolls for a selected level: its left offset, the right offset being
// that plus the strip's width past the view.

namespace manja::frontend {

inline constexpr float kStripWidthPastView = 5000;
inline constexpr float kStripStopDistance = 10;

// -220 - 450 x (level - 3), within -5000..0; 0 for a level outside 1..15.
float level_strip_left_offset(int level);

// The fraction of the remaining distance an easing list moves in a frame of `dt` seconds.
float ease_fraction(double dt);

}  // namespace manja::frontend
