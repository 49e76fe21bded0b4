#pragma once
// The base of controls a player presses (buttons, toggles, sliders, text fields, drop-downs):
// the interactable flag and the looks that show it. The look is Normal, Pressed while a finger
// holds it, or Disabled while it is not interactable (its own flag or a canvas group above);
// it tints the target graphic (a colour tint) or swaps its sprite.

#include <memory>

#include "platform/art/image.hpp"
#include "platform/ui/graphic.hpp"

namespace manja::ui {

enum class Transition : std::uint8_t { None, ColorTint, SpriteSwap };
enum class Look : std::uint8_t { Normal, Pressed, Disabled };

struct ColorBlock {
    Vec4 normal{1, 1, 1, 1};
    Vec4 pressed{0.78f, 0.78f, 0.78f, 1};
    Vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

struct SpriteState {
    std::shared_ptr<const art::Image> pressed;
    std::shared_ptr<const art::Image> disabled;
};

class Selectable : public Element {
  public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState sprites;
    // The graphic the looks apply to; the first graphic on this object when not set.
    Graphic* target_graphic = nullptr;

    // Interactable here and in every canvas group above (as of the last layout), active.
    bool is_interactable() const;
    bool is_pressed() const { return presses_ > 0; }
    Look look() const;

    // Pointer events, sent by the event system. Positions are screen pixels.
    virtual void pointer_down(Vec2 /*screen*/) { ++presses_; }
    virtual void pointer_up() {
        if (presses_ > 0) --presses_;
    }
    // A press released over the control.
    virtual void pointer_click() {}
    // Whether it takes drags itself (sliders) rather than letting a scroll list have them.
    virtual bool drags() const { return false; }
    virtual void pointer_drag(Vec2 /*screen*/) {}

    void laid_out(const ElementState& s) override;

  private:
    Graphic* graphic();

    int presses_ = 0;
    std::weak_ptr<Element*> found_graphic_;  // the graphic on this object, once looked up
    bool group_interactable_ = true;
};

}  // namespace manja::ui
