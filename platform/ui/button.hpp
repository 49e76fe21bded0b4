#pragma once
// A pressable control. A click runs its bound action, only while the button is interactable and
// its object active; scenes bind it to a named operation of a component. A touch clicks it when
// it is released over the button it went down on.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/value.hpp"
#include "platform/ui/action.hpp"
#include "platform/ui/selectable.hpp"

namespace manja::ui {

class Button : public Selectable {
  public:
    // Binds the click to a registered operation ("Playarea.BT_Pause") on `target`.
    void bind(Component& target, std::string operation, std::vector<Value> args = {}) {
        action_.bind(target, std::move(operation), std::move(args));
    }
    // Binds the click to a plain callback (scene-local wiring).
    void bind(std::function<void()> action) { action_.bind(std::move(action)); }

    // Presses the button. Returns false, doing nothing, when it is inactive or not interactable.
    bool click();

    const std::string& bound_operation() const { return action_.operation(); }

    void pointer_click() override;

  private:
    Action action_;
};

}  // namespace manja::ui
