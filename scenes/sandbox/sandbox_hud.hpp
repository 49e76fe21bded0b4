#pragma once
// The Sandbox's HUD on its canvas: a title and the status line in a panel (top left), the
// kite's string length (top right), the on-screen joystick (bottom left), a wind slider (bottom
// middle) and the drop button (bottom right), laid out on a 1920 x 1080 reference.

#include "platform/core/component.hpp"

namespace manja::ui {
class Text;
}

namespace manja::scenes {

class SandboxKite;

struct SandboxHudParts {
    GameObject* canvas = nullptr;
    GameObject* status_label = nullptr;
    GameObject* drop_button = nullptr;
    SandboxKite* kite = nullptr;  // its string is measured and its wind set by the slider
    SandboxKite* rival = nullptr;
};

void build_sandbox_hud(World& world, const SandboxHudParts& parts);

// Shows the length of the kite's string as "57<size=30> MTR</size>".
class SandboxStringLength : public Component {
  public:
    SandboxKite* kite = nullptr;
    ui::Text* label = nullptr;
    void update() override;

  private:
    int shown_ = -1;
};

}  // namespace manja::scenes
