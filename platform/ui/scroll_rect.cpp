/*
 * Scrolls content inside a view, by dragging and then by a glide that slows down. Both go through
 * move, which limits the step in screen pixels and returns what was really moved. update leaves
 * the content alone while a drag is on.
 */
#include "platform/ui/scroll_rect.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/world.hpp"

namespace manja::ui {
namespace {

constexpr float kStopSpeed = 1;  // pixels per second

}  // namespace

void ScrollRect::begin_drag() {
    dragging_ = true;
    velocity_ = Vec2(0);
}

void ScrollRect::drag(Vec2 screen_delta, float dt) {
    if (!dragging_) return;
    const Vec2 moved = move(screen_delta);
    if (dt > 0) {
        // Smoothed, so one uneven frame does not set the glide.
        const float k = std::clamp(dt * 10.0f, 0.0f, 1.0f);
        // Uses the limited movement, so pulling against an edge builds up no speed. At 60 frames
        // per second k is about 0.17; from 0.1 s on the new speed is taken whole.
        velocity_ += (moved / dt - velocity_) * k;
    }
}

void ScrollRect::end_drag() {
    dragging_ = false;
    if (!inertia) velocity_ = Vec2(0);
}

Vec2 ScrollRect::move(Vec2 delta) {
    const RectTransform* view = viewport ? viewport : get_component<RectTransform>();
    if (!content || !view || !content->laid_out_once() || !view->laid_out_once()) return Vec2(0);
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    ScreenRect c = content->screen_bounds();
    // The bounds date from the last layout; pending_ adds moves they do not show yet.
    c.x0 += pending_.x;
    c.x1 += pending_.x;
    c.y0 += pending_.y;
    c.y1 += pending_.y;
    const ScreenRect v = view->screen_bounds();
    auto limit = [](float d, float a, float b) {
        // Content smaller than the view swaps the two bounds. A view 0..100 lets content 0..300
        // move by -200..0, and content 0..60 by 0..40.
        return std::clamp(d, std::min(a, b), std::max(a, b));
    };
    delta.x = limit(delta.x, v.x0 - c.x0, v.x1 - c.x1);
    delta.y = limit(delta.y, v.y0 - c.y0, v.y1 - c.y1);
    if (delta == Vec2(0)) return delta;
    content->anchored_position += content->parent_to_screen().invert_vector(delta);
    pending_ += delta;
    return delta;
}

void ScrollRect::update() {
    if (dragging_ || velocity_ == Vec2(0)) return;
    const auto dt = static_cast<float>(world().unscaled_delta_time());
    if (dt <= 0) return;
    const Vec2 want = velocity_ * dt;
    const Vec2 moved = move(want);
    // Gliding into an edge stops there.
    if (moved.x != want.x) velocity_.x = 0;
    if (moved.y != want.y) velocity_.y = 0;
    // Raising the rate to dt makes the slowdown the same at any frame rate.
    velocity_ *= std::pow(deceleration_rate, dt);
    // Multiplying alone would take very long to reach zero, and update would keep moving the
    // content by invisible steps.
    if (glm::length(velocity_) < kStopSpeed) velocity_ = Vec2(0);
}

}  // namespace manja::ui
