#pragma once
// An on/off control: a click flips it; its mark graphic shows only while it is on. Toggles in
// one group act as radio buttons: turning one on turns the others off.

#include <functional>
#include <vector>

#include "platform/ui/action.hpp"
#include "platform/ui/selectable.hpp"

namespace manja::ui {

class ToggleGroup;

class Toggle : public Selectable {
  public:
    ~Toggle() override;

    Graphic* mark = nullptr;  // shown while on

    bool is_on() const { return on_; }
    // Changes the state and runs the change actions when it changed.
    void set_on(bool on);
    void set_on_without_notify(bool on);

    void bind(Component& target, std::string operation, std::vector<Value> args = {}) {
        action_.bind(target, std::move(operation), std::move(args));
    }
    void bind(std::function<void(bool)> on_changed) { on_changed_ = std::move(on_changed); }

    void set_group(ToggleGroup* group);
    ToggleGroup* group() const { return group_; }

    void pointer_click() override;
    void laid_out(const ElementState& s) override;

  private:
    friend class ToggleGroup;
    void apply(bool on, bool notify);

    bool on_ = false;
    ToggleGroup* group_ = nullptr;
    Action action_;
    std::function<void(bool)> on_changed_;
};

class ToggleGroup : public Element {
  public:
    ~ToggleGroup() override;

    // Whether a click may turn the one toggle that is on off again.
    bool allow_switch_off = false;

    bool any_on() const;
    const std::vector<Toggle*>& toggles() const { return toggles_; }

  private:
    friend class Toggle;
    void turned_on(Toggle& t);
    std::vector<Toggle*> toggles_;
};

}  // namespace manja::ui
