#pragma once
// Turns touches (and the mouse, which input reports as a touch) into UI events each frame: a
// press on a control shows its pressed look while held and clicks it when released over it; a
// slider follows the finger; a drag past a small threshold scrolls the list under it instead
// (and cancels the press); a press on a text field focuses it and a press elsewhere ends the
// edit; the focused field gets the frame's typed text and editing keys.
//
// Attach it after Input, so it reads each frame's touches once input has them. Touches are hit
// against the last drawn layout of the canvases (laid out again at each press and release), top
// canvas and topmost graphic first; only graphics with raycast_target take touches, and a
// control found above the hit graphic (on it or a parent) handles them, interactable or not.

#include <array>
#include <memory>
#include <vector>

#include "platform/core/system.hpp"
#include "platform/input/text_entry.hpp"
#include "platform/input/touch.hpp"
#include "platform/ui/element.hpp"

namespace manja::ui {

class Canvas;
class InputField;
class Selectable;
class ScrollRect;

class EventSystem : public System {
  public:
    static constexpr std::size_t kMaxPointers = 16;

    EventSystem();

    // Joins `world`'s frame loop and provides itself as its EventSystem service.
    void attach(World& world);
    void detach(World& world);

    // The screen used when no input is attached or it knows no size yet (headless runs): the
    // reference resolution until set.
    void set_screen_size(int width, int height);
    int screen_width() const { return width_; }
    int screen_height() const { return height_; }

    void begin_frame(World& world) override;

    // Pointer events in screen pixels, origin bottom-left, y up. begin_frame feeds input's
    // touches here; tools and tests may call them directly.
    void pointer_down(World& world, TouchId id, Vec2 screen);
    void pointer_move(World& world, TouchId id, Vec2 screen);
    void pointer_up(World& world, TouchId id, Vec2 screen);
    void pointer_cancel(World& world, TouchId id);

    // The object of the topmost graphic that takes touches at `screen`, or null.
    GameObject* raycast(World& world, Vec2 screen);
    // Whether a touch that is down went down on the UI (so play can ignore it).
    bool pointer_over_ui(TouchId id) const;

    InputField* focused() const;
    void set_focus(InputField* field);
    // True while a text field has the focus (a phone shows its keyboard then).
    bool wants_text_input() const { return focused() != nullptr; }
    // Hands typed text and editing keys to the focused field.
    void deliver(const TextEntry& entry);

  private:
    struct Target {
        GameObject* object;
        Affine2 to_screen;
        Rect rect;
        bool clipped;
        ScreenRect clip;
    };
    struct Pointer {
        bool used = false;
        TouchId id = 0;
        std::weak_ptr<Element*> pressed;  // a Selectable
        std::weak_ptr<Element*> dragger;  // a dragging Selectable or a ScrollRect
        Vec2 down_at{0};
        Vec2 last{0};
        bool scrolling = false;
        bool over_ui = false;
    };

    Pointer* find(TouchId id);
    const Pointer* find(TouchId id) const;
    void collect_targets(World& world);
    GameObject* hit(Vec2 screen) const;
    float drag_threshold() const;
    void screen_from(World& world);

    int width_ = 1920;
    int height_ = 1080;
    int own_width_ = 1920;
    int own_height_ = 1080;
    std::vector<Target> targets_;
    std::vector<Canvas*> canvases_;
    std::array<Pointer, kMaxPointers> pointers_{};
    std::weak_ptr<Element*> focused_;
};

}  // namespace manja::ui
