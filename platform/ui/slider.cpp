/*
 * Keeps a number in its range and ties it to a fill, a handle and the finger. A press or drag
 * becomes a fraction along the track, then a value, which apply clamps, stores, shows through the
 * anchors and reports, in that order. A layout sets the anchors again, which picks up a range or
 * direction changed since.
 */
#include "platform/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"

namespace manja::ui {

float Slider::clamp(float v) const {
    const float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
    // std::clamp would let a NaN through, so NaN and both infinities become the low end.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (whole_numbers) v = std::round(v);
    return v;
}

float Slider::normalized_value() const {
    if (max_value == min_value) return 0;
    // Works for a range given backwards too: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
    return std::clamp((value_ - min_value) / (max_value - min_value), 0.0f, 1.0f);
}

void Slider::apply(float v, bool notify) {
    v = clamp(v);
    // A drag that stays on the same value runs no actions.
    if (v == value_) return;
    value_ = v;
    place_parts();
    if (!notify) return;
    if (on_changed_) on_changed_(value_);
    action_.run(*this, "slider");
}

void Slider::place_parts() const {
    const float t = normalized_value();
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    if (fill_rect) {
        Vec2 lo(0), hi(1);
        if (reversed) {
            // With t = 0.25 the fill spans 0.75 to 1, growing from the far end.
            lo[axis] = 1 - t;
        } else {
            hi[axis] = t;
        }
        fill_rect->set_anchors(lo, hi);
    }
    if (handle_rect) {
        const float at = reversed ? 1 - t : t;
        handle_rect->anchor_min[axis] = handle_rect->anchor_max[axis] = at;
    }
}

void Slider::laid_out(const ElementState& s) {
    Selectable::laid_out(s);
    place_parts();
}

// The value under a screen point: along the track the handle or fill moves in.
void Slider::set_from_screen(Vec2 screen) {
    // Anchors are fractions of the parent's rect, so the press is measured in that rect and not in
    // the part's own, which moves with the value.
    const RectTransform* area_owner = handle_rect ? handle_rect : fill_rect;
    Affine2 to_screen;
    Rect area;
    if (area_owner && area_owner->laid_out_once() && area_owner->transform().parent()) {
        const auto* parent_rt =
            area_owner->transform().parent()->game_object().get_component<RectTransform>();
        if (!parent_rt || !parent_rt->laid_out_once()) return;
        to_screen = parent_rt->to_screen();
        area = parent_rt->rect();
    } else if (const auto* own = get_component<RectTransform>(); own && own->laid_out_once()) {
        to_screen = own->to_screen();
        area = own->rect();
    } else {
        return;
    }
    Vec2 local;
    if (!to_screen.invert(screen, local)) return;
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (area.size[axis] <= 0) return;
    float t = std::clamp((local[axis] - area.min[axis]) / area.size[axis], 0.0f, 1.0f);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) {
        t = 1 - t;
    }
    set_normalized_value(t);
}

void Slider::pointer_down(Vec2 screen) {
    Selectable::pointer_down(screen);
    if (is_interactable()) set_from_screen(screen);
}

void Slider::pointer_drag(Vec2 screen) {
    if (is_interactable()) set_from_screen(screen);
}

}  // namespace manja::ui
