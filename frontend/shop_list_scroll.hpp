#pragma once
// Where the shop's kite and reel lists scroll to for a selected item, and the easing that takes
// a list there a little each frame.

namespace manja::ui {
class RectTransform;
}

namespace manja::frontend {

// Width of a shop list beyond its viewport: the right offset is the left offset plus this.
inline constexpr float kShopListWidth = 5150;

// Left offset of a list showing item `item` (1-based): -250 - 450 (item - 3) within -5150..0;
// any item outside 3..15 gives 0.
float shop_left_offset(int item);

// One frame of easing towards `target`: within 10 units it stops (returns false) and puts the
// right edge at target + `width`; in the same frame the left edge moves by clamp01(10 dt) of the
// distance left and the bottom edge towards 0.
bool ease_list(ui::RectTransform& list, float target, float width, float dt);

}  // namespace manja::frontend
