#pragma once
// A pressable control. A click runs its bound action, only while the button is interactable and
// its object active; scenes bind it to a named operation of a component.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/value.hpp"

namespace manja::ui {

class Button : public Component {
  public:
    bool interactable = true;

    // Binds the click to a registered operation ("Playarea.BT_Pause") on `target`.
    void bind(Component& target, std::string operation, std::vector<Value> args = {});
    // Binds the click to a plain callback (scene-local wiring).
    void bind(std::function<void()> action);

    // Presses the button. Returns false, doing nothing, when it is inactive or not interactable.
    bool click();

    const std::string& bound_operation() const { return operation_; }

  private:
    Component* target_ = nullptr;
    std::string operation_;
    std::vector<Value> args_;
    std::function<void()> action_;
};

}  // namespace manja::ui
