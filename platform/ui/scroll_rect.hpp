#pragma once
// A list that the player drags: its content rect moves inside the viewport (its own rect unless
// set), kept so that it covers the viewport (or stays inside it when smaller), and glides on
// after a flick. Put a RectMask on the viewport to clip the content. Code that moves the content
// itself (offsets set by a scene) is left alone unless the player drags.

#include "platform/ui/rect_transform.hpp"

namespace manja::ui {

class ScrollRect : public Element {
  public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float deceleration_rate = 0.135f;  // speed left after one second of gliding

    bool is_dragging() const { return dragging_; }
    Vec2 velocity() const { return velocity_; }  // screen pixels per second
    void stop_movement() { velocity_ = Vec2(0); }

    // Drags, from the event system, in screen pixels.
    void begin_drag();
    void drag(Vec2 screen_delta, float dt);
    void end_drag();

    void update() override;
    void laid_out(const ElementState&) override { pending_ = Vec2(0); }

  private:
    // Moves the content by up to `delta` on screen; returns how far it went.
    Vec2 move(Vec2 delta);

    bool dragging_ = false;
    Vec2 velocity_{0};
    Vec2 pending_{0};  // moved since the last layout
};

}  // namespace manja::ui
