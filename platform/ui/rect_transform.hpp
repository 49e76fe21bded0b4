#pragma once
// The rect of a UI object inside its parent's rect: anchors (normalised places in the parent),
// pivot (normalised place in its own rect), the pivot's anchored position and the size delta,
// in canvas units. The left offset (offset_min: left and bottom edges) and right offset
// (offset_max: right and top edges) are the distances from the anchors to the rect's edges,
// which is how stretched strips are scrolled.
//
// The object's Transform adds its local scale (x, y) and its turn about Z, both about the pivot;
// its local position is not used (the anchored position places the object).

#include "platform/ui/element.hpp"

namespace manja::ui {

class RectTransform : public Element {
  public:
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchored_position{0, 0};
    Vec2 size_delta{100, 100};

    Vec2 offset_min() const { return anchored_position - size_delta * pivot; }
    Vec2 offset_max() const { return anchored_position + size_delta * (Vec2(1) - pivot); }
    // Move one pair of edges, keeping the other pair where it is.
    void set_offset_min(Vec2 v);
    void set_offset_max(Vec2 v);

    // Anchors and pivot together; presets for the usual layouts.
    void set_anchors(Vec2 min, Vec2 max) {
        anchor_min = min;
        anchor_max = max;
    }
    // Fills the parent, inset by the given offsets.
    void stretch(Vec2 left_bottom = Vec2(0), Vec2 right_top = Vec2(0));
    // Anchored at one normalised place of the parent with a fixed size; pivot there too.
    void place(Vec2 anchor, Vec2 size, Vec2 position = Vec2(0));

    // The pivot's place and the rect, in the parent's element space (origin at its pivot).
    void compute(const Rect& parent, Vec2& pivot_position, Rect& rect) const;

    // From the last layout (draw or input): the rect and where it is on screen.
    const Rect& rect() const { return last_.rect; }
    const Affine2& to_screen() const { return last_.to_screen; }
    // The parent's map, for turning screen movement into anchored-position movement.
    const Affine2& parent_to_screen() const { return parent_to_screen_; }
    ScreenRect screen_bounds() const { return ui::screen_bounds(last_.to_screen, last_.rect); }
    bool laid_out_once() const { return laid_out_once_; }
    // Screen pixels per unit of its canvas, as of the last layout.
    float canvas_scale() const { return last_.canvas_scale; }

    // Element.
    RectTransform* as_rect_transform() override { return this; }
    void laid_out(const ElementState& s) override {
        last_ = s;
        laid_out_once_ = true;
    }
    void set_parent_to_screen(const Affine2& a) { parent_to_screen_ = a; }

  private:
    ElementState last_;
    Affine2 parent_to_screen_;
    bool laid_out_once_ = false;
};

}  // namespace manja::ui
