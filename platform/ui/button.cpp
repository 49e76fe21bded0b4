#include "platform/ui/button.hpp"

#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"

namespace manja::ui {

void Button::bind(Component& target, std::string operation, std::vector<Value> args) {
    target_ = &target;
    operation_ = std::move(operation);
    args_ = std::move(args);
    action_ = nullptr;
}

void Button::bind(std::function<void()> action) {
    target_ = nullptr;
    operation_.clear();
    args_.clear();
    action_ = std::move(action);
}

bool Button::click() {
    if (!interactable || !active_and_enabled()) return false;
    if (action_) {
        action_();
        return true;
    }
    if (!target_) return true;  // a button with nothing bound still takes the press
    if (target_->destroy_pending()) return false;
    const auto r = Registry::global().call_on(*target_, operation_, args_);
    if (!r.ok) log::error("button " + game_object().name() + ": " + r.error);
    return r.ok;
}

}  // namespace manja::ui
