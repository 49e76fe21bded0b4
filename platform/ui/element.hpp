#pragma once
// The base of every UI component. The layout walk (layout_walk.hpp) visits a canvas's objects
// parent first, children in sibling order, and calls these hooks on each element of an active
// object: modify() while placing it, laid_out() once its rect on screen is known, then emit()
// when drawing.

#include <memory>

#include "platform/core/component.hpp"
#include "platform/ui/geometry.hpp"

namespace manja::ui {

class Canvas;
class Fonts;
class RectTransform;
struct DrawList;

// How an element sits on its parent beyond its rect: the object's own scale and turn about
// the pivot, plus what tweens and groups add.
struct Placement {
    Vec2 offset{0};  // canvas units, added to the pivot's place
    Vec2 scale{1};
    float rotation = 0;  // degrees, counter-clockwise on screen
    float alpha = 1;
    bool interactable = true;
    bool blocks_raycasts = true;
    bool clip_children = false;
};

// An element once placed.
struct ElementState {
    GameObject* object = nullptr;
    RectTransform* rect_transform = nullptr;  // null: the object fills its parent
    const Canvas* canvas = nullptr;
    Affine2 to_screen;  // element space (origin at the pivot) to screen pixels
    Rect rect;          // in element space
    bool clipped = false;
    ScreenRect clip;
    float alpha = 1;  // the groups' alpha, this element's own included
    bool interactable = true;
    bool blocks_raycasts = true;
    float canvas_scale = 1;
    double time = 0;  // unscaled seconds, for blinking carets and shines
};

struct DrawContext {
    DrawList& list;
    Fonts& fonts;
};

class Element : public Component {
  public:
    Element() : handle_(std::make_shared<Element*>(this)) {}

    virtual void modify(Placement&) {}
    virtual void laid_out(const ElementState&) {}
    virtual void emit(const ElementState&, DrawContext&) {}
    // Graphics draw before effects on the same object.
    virtual bool draws_last() const { return false; }
    // Cheaper than a cast in the walk, which asks every element.
    virtual RectTransform* as_rect_transform() { return nullptr; }

    // A handle that turns empty when the element is freed, for holders that may outlive it.
    std::weak_ptr<Element*> handle() const { return handle_; }

  private:
    std::shared_ptr<Element*> handle_;
};

// Reads an element through a handle; null once it is freed or being destroyed.
template <class T>
T* lock_element(const std::weak_ptr<Element*>& handle) {
    const auto p = handle.lock();
    if (!p) return nullptr;
    auto* e = static_cast<T*>(*p);
    return e->destroy_pending() ? nullptr : e;
}

}  // namespace manja::ui
