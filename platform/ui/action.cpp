/*
 * Holds one of two things to run, an operation on a component or a plain callback; binding either
 * form drops the other.
 */
#include "platform/ui/action.hpp"

#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"

namespace manja::ui {

void Action::bind(Component& target, std::string operation, std::vector<Value> args) {
    target_ = &target;
    operation_ = std::move(operation);
    args_ = std::move(args);
    // run() tries the callback first, so one left over would hide the new operation.
    callback_ = nullptr;
}

void Action::bind(std::function<void()> callback) {
    target_ = nullptr;
    operation_.clear();
    args_.clear();
    callback_ = std::move(callback);
}

void Action::clear() {
    target_ = nullptr;
    operation_.clear();
    args_.clear();
    callback_ = nullptr;
}

bool Action::run(const Component& owner, std::string_view kind) const {
    if (callback_) {
        callback_();
        return true;
    }
    // Nothing bound counts as success, so an unused control logs no error.
    if (!target_) return true;
    if (target_->destroy_pending()) return false;
    const auto r = Registry::global().call_on(*target_, operation_, args_);
    if (!r.ok) log::error(std::string(kind) + " " + owner.game_object().name() + ": " + r.error);
    return r.ok;
}

}  // namespace manja::ui
