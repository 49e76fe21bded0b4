#pragma once
// A control that acts while it is held: one action when a finger goes down on it, another when
// the finger lifts (the rotate buttons).

#include <functional>

#include "platform/ui/selectable.hpp"

namespace manja::scenes {

class HoldButton : public ui::Selectable {
  public:
    std::function<void()> on_down;
    std::function<void()> on_up;

    void pointer_down(Vec2 screen) override {
        const bool was_held = is_pressed();
        ui::Selectable::pointer_down(screen);
        if (!was_held && is_interactable() && on_down) on_down();
    }
    void pointer_up() override {
        const bool was_held = is_pressed();
        ui::Selectable::pointer_up();
        if (was_held && !is_pressed() && on_up) on_up();
    }
};

}  // namespace manja::scenes
