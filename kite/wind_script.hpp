#pragma once
// The wind indicator of the play screen: a speed that changes every one to two and a half
// seconds, and an arrow that points one way for the whole match. Display only.

#include "platform/core/component.hpp"

namespace manja::ui {
class Text;
}

namespace manja::kite {

class Wind_Script : public Component {
  public:
    float minChangeSpeed = 2.5f;
    float maxChangeSpeed = 5;
    float minChangeTime = 1;
    float maxChangeTime = 2.5f;
    float changeSpeed = 0;
    GameObject* Wind_Arrow = nullptr;

    void ChangeWind();

    void start() override;
    void update() override;

  private:
    ui::Text* text_ = nullptr;
    float shown_ = -1;
};

}  // namespace manja::kite
