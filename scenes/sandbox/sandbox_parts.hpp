#pragma once
// The little behaviours of the Sandbox demo scene: a crate that falls and lands, a string that
// counts crossings, a string swept across it, a blinking beacon and a HUD line.

#include <string>

#include "platform/core/component.hpp"

namespace manja::ui {
class Text;
}

namespace manja::scenes {

class SandboxCrate : public Component {
  public:
    float drop_height = 6;
    bool landed = false;
    int landings = 0;

    // Puts the crate back up in the air, at rest.
    void Drop();
    void on_collision_enter(const Collision& collision) override;
};

class SandboxString : public Component {
  public:
    int crossings = 0;
    void on_trigger_enter(Collider& other) override;
};

// Sweeps its object back and forth along Z, the way a kite's string moves through another.
class SandboxSweep : public Component {
  public:
    float speed = 4;
    float reach = 6;
    void fixed_update() override;

  private:
    float direction_ = 1;
};

class SandboxBeacon : public Component {
  public:
    GameObject* light = nullptr;
    int blinks = 0;
    void start() override;
};

class SandboxHud : public Component {
  public:
    ui::Text* label = nullptr;
    SandboxCrate* crate = nullptr;
    SandboxString* string = nullptr;
    SandboxBeacon* beacon = nullptr;
    void update() override;

  private:
    std::string shown_;
};

}  // namespace manja::scenes
