#pragma once
// What a control runs when used: a registered operation on a component ("Playarea.BT_Pause"),
// with fixed arguments, or a plain callback.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/value.hpp"

namespace manja::ui {

class Action {
  public:
    void bind(Component& target, std::string operation, std::vector<Value> args = {});
    void bind(std::function<void()> callback);
    void clear();

    bool bound() const { return target_ != nullptr || callback_ != nullptr; }
    const std::string& operation() const { return operation_; }

    // Runs it. False when the target is being destroyed or the operation failed (logged as
    // the `kind` of control on `owner`'s object); true when it ran or nothing is bound.
    bool run(const Component& owner, std::string_view kind) const;

  private:
    Component* target_ = nullptr;
    std::string operation_;
    std::vector<Value> args_;
    std::function<void()> callback_;
};

}  // namespace manja::ui
