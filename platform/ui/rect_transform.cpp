/*
 * Works out a rect from anchors, pivot and size delta, and turns edge offsets back into those
 * fields.
 */
#include "platform/ui/rect_transform.hpp"

namespace manja::ui {

void RectTransform::set_offset_min(Vec2 v) {
    const Vec2 change = v - offset_min();
    size_delta -= change;
    // With pivot 0.5, moving the left edge by 10 shrinks the size by 10 and shifts the pivot by 5,
    // so the right edge stays.
    anchored_position += change * (Vec2(1) - pivot);
}

void RectTransform::set_offset_max(Vec2 v) {
    const Vec2 change = v - offset_max();
    size_delta += change;
    anchored_position += change * pivot;
}

void RectTransform::stretch(Vec2 left_bottom, Vec2 right_top) {
    anchor_min = Vec2(0);
    anchor_max = Vec2(1);
    size_delta = Vec2(0);
    anchored_position = Vec2(0);
    set_offset_min(left_bottom);
    // Negated because right_top is an inset, while offset_max grows outwards.
    set_offset_max(-right_top);
}

void RectTransform::place(Vec2 anchor, Vec2 size, Vec2 position) {
    anchor_min = anchor_max = pivot = anchor;
    size_delta = size;
    anchored_position = position;
}

void RectTransform::compute(const Rect& parent, Vec2& pivot_position, Rect& rect) const {
    const Vec2 lo = parent.at(anchor_min);
    const Vec2 hi = parent.at(anchor_max);
    const Vec2 size = hi - lo + size_delta;
    pivot_position = lo + (hi - lo) * pivot + anchored_position;
    // The pivot is the origin: size 100 with pivot 0.25 starts at -25.
    rect.min = -size * pivot;
    rect.size = size;
}

}  // namespace manja::ui
