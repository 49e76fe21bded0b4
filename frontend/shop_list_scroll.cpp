/*
 * Computes a list's resting offset and eases the list towards it, one call per frame until false
 * is returned.
 */
#include "frontend/shop_list_scroll.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.hpp"

namespace manja::frontend {

float shop_left_offset(int item) {
    if (item < 3 || item > 15) return 0;
    // Item 5 gives -250 - 900 = -1150; item 14 gives -5200, held at -5150.
    return std::clamp(-250.0f - 450.0f * static_cast<float>(item - 3), -kShopListWidth, 0.0f);
}

bool ease_list(ui::RectTransform& list, float target, float width, float dt) {
    bool easing = true;
    const Vec2 left = list.offset_min();
    if (std::abs(left.x - target) <= 10) {
        easing = false;
        list.set_offset_max({target + width, list.offset_max().y});
    }
    // With dt 0.02 the fraction is 0.2; from dt 0.1 upwards the list lands in one frame.
    const float f = std::clamp(10.0f * dt, 0.0f, 1.0f);
    list.set_offset_min({left.x + (target - left.x) * f, left.y - left.y * f});
    return easing;
}

}  // namespace manja::frontend
