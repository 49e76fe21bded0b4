/*
 * Runs the bound action; a touch must pass is_interactable() before click() makes its own checks.
 */
#include "platform/ui/button.hpp"

#include "platform/core/game_object.hpp"

namespace manja::ui {

bool Button::click() {
    if (!interactable || !active_and_enabled()) return false;
    return action_.run(*this, "button");
}

void Button::pointer_click() {
    if (is_interactable()) click();
}

}  // namespace manja::ui
