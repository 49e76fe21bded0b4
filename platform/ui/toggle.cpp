/*
 * Keeps a toggle's state, its mark and its group in step. State changes go through apply(), which
 * stores the state, lets the group turn the others off, updates the mark and only then notifies.
 * Toggle and group point at each other, so each destructor clears the other's side.
 */
#include "platform/ui/toggle.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"

namespace manja::ui {

Toggle::~Toggle() {
    set_group(nullptr);
}

void Toggle::set_on(bool on) {
    apply(on, true);
}

void Toggle::set_on_without_notify(bool on) {
    apply(on, false);
}

void Toggle::apply(bool on, bool notify) {
    if (on_ == on) return;
    on_ = on;
    if (on_ && group_) group_->turned_on(*this);
    if (mark) mark->set_enabled(on_);
    if (!notify) return;
    if (on_changed_) on_changed_(on_);
    action_.run(*this, "toggle");
}

void Toggle::set_group(ToggleGroup* group) {
    if (group_ == group) return;
    if (group_) std::erase(group_->toggles_, this);
    group_ = group;
    if (group_) {
        group_->toggles_.push_back(this);
        if (on_) group_->turned_on(*this);
    }
}

void Toggle::pointer_click() {
    if (!is_interactable()) return;
    if (on_ && group_ && !group_->allow_switch_off) return;
    set_on(!on_);
}

void Toggle::laid_out(const ElementState& s) {
    Selectable::laid_out(s);
    // Catches a mark that was assigned, or enabled from elsewhere, after the last state change.
    if (mark && mark->enabled() != on_) mark->set_enabled(on_);
}

ToggleGroup::~ToggleGroup() {
    for (Toggle* t : toggles_) t->group_ = nullptr;
}

bool ToggleGroup::any_on() const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [](const Toggle* t) { return t->is_on(); });
}

void ToggleGroup::turned_on(Toggle& on) {
    for (Toggle* t : toggles_) {
        // Uses set_on(), so the others notify even when `on` itself was set without notifying.
        if (t != &on && t->is_on()) t->set_on(false);
    }
}

}  // namespace manja::ui
