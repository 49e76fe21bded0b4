#pragma once
// A choice among text options. A click opens the list of options over the canvas, below the
// drop-down (above it when there is no room); clicking an option chooses it and closes the list,
// clicking anywhere else just closes it. The caption shows the chosen option.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/action.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/text.hpp"

namespace manja::ui {

class Dropdown : public Selectable {
  public:
    std::vector<std::string> options;
    Text* caption = nullptr;

    // The list's looks, in canvas units.
    float item_height = 70;
    float font_size = 36;
    Vec4 list_color{1, 1, 1, 1};
    Vec4 item_text_color{0.12f, 0.12f, 0.12f, 1};
    Vec4 chosen_item_color{0.82f, 0.9f, 1, 1};
    std::shared_ptr<const art::Image> list_sprite;

    int value() const { return value_; }
    // Chooses an option (clamped to the options) and runs the change actions when it changed.
    void set_value(int index);
    void set_value_without_notify(int index);

    void bind(Component& target, std::string operation, std::vector<Value> args = {}) {
        action_.bind(target, std::move(operation), std::move(args));
    }
    void bind(std::function<void(int)> on_changed) { on_changed_ = std::move(on_changed); }

    bool is_expanded() const { return list_ != nullptr; }
    void show();
    void hide();
    // The option objects of the open list, in order (for tests and the headless driver).
    const std::vector<GameObject*>& items() const { return items_; }

    void pointer_click() override;
    void laid_out(const ElementState& s) override;
    void on_disable() override { hide(); }
    void on_destroy() override { hide(); }

  private:
    int clamp(int index) const;
    void choose(int index);

    int value_ = 0;
    Action action_;
    std::function<void(int)> on_changed_;
    GameObject* blocker_ = nullptr;
    GameObject* list_ = nullptr;
    std::vector<GameObject*> items_;
};

}  // namespace manja::ui
