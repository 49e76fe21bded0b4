#pragma once
// A value between a minimum and a maximum (0..1 unless set) chosen by dragging along the
// slider. The fill rect's anchors stretch up to the value and the handle's anchors sit on it.
// Every change of the value runs the change actions, whether dragged or set by code, unless set
// without notification.

#include <functional>
#include <vector>

#include "platform/ui/action.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"

namespace manja::ui {

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
  public:
    float min_value = 0;
    float max_value = 1;
    bool whole_numbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    RectTransform* fill_rect = nullptr;
    RectTransform* handle_rect = nullptr;

    float value() const { return value_; }
    void set_value(float v) { apply(v, true); }
    void set_value_without_notify(float v) { apply(v, false); }
    // The value as 0..1 of the range.
    float normalized_value() const;
    void set_normalized_value(float t) { set_value(min_value + (max_value - min_value) * t); }

    void bind(Component& target, std::string operation, std::vector<Value> args = {}) {
        action_.bind(target, std::move(operation), std::move(args));
    }
    void bind(std::function<void(float)> on_changed) { on_changed_ = std::move(on_changed); }

    // Selectable.
    void pointer_down(Vec2 screen) override;
    bool drags() const override { return true; }
    void pointer_drag(Vec2 screen) override;
    void laid_out(const ElementState& s) override;

  private:
    void apply(float v, bool notify);
    float clamp(float v) const;
    void set_from_screen(Vec2 screen);
    void place_parts() const;

    float value_ = 0;
    Action action_;
    std::function<void(float)> on_changed_;
};

}  // namespace manja::ui
