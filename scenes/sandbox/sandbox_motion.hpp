#pragma once
// The moving parts of the Sandbox's look: kites drifting on the wind at the end of their
// strings, the sky turning, a scrolling wind arrow, strings drawn along their colliders, and
// effects that go off when the strings cross or the crate lands.

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace manja::render {
class LineRenderer;
class MeshRenderer;
class ParticleEffect;
class Sky;
}  // namespace manja::render

namespace manja::scenes {

class SandboxCrate;
class SandboxString;

// Flies its object around `home` like a kite in a gusty wind, facing back along its string to
// `anchor`, and keeps the string's line from the anchor to the kite's bridle.
class SandboxKite : public Component {
  public:
    Vec3 anchor{0};
    Vec3 home{0, 20, 30};
    Vec3 sway{5, 2, 3};  // how far the wind pushes it each way
    float pace = 1;      // speed of the wind's changes
    float phase = 0;
    render::LineRenderer* string = nullptr;
    bool steered = false;  // the on-screen joystick pushes it about
    void update() override;

  private:
    Vec3 steer_{0};
};

// Turns the sky about the vertical axis, `speed` degrees per game second.
class SandboxSkySpin : public Component {
  public:
    float speed = 1.2f;
    void update() override;
};

// Scrolls the texture of its mesh's first material by `speed` picture widths per second.
class SandboxScroll : public Component {
  public:
    Vec2 speed{0.5f, 0};
    void update() override;
};

// Keeps its line renderer along the object's X (or Z) axis, `half_length` each way.
class SandboxStringLine : public Component {
  public:
    Vec3 half_extent{0, 0, 5};
    void late_update() override;
};

// Plays `effect` whenever the watched counter grows: a string crossing or a crate landing.
class SandboxBurstOn : public Component {
  public:
    const int* counter = nullptr;
    render::ParticleEffect* effect = nullptr;
    void update() override;

  private:
    int seen_ = 0;
};

}  // namespace manja::scenes
