#pragma once
// A text that types itself out, one character after another, each time it is shown; its "next"
// button appears once the whole message is there.

#include <string>

#include "platform/core/component.hpp"

namespace manja::ambience {

class AutoType : public Component {
  public:
    float letterPause = 0.03f;
    GameObject* NextBT = nullptr;
    std::string message;

    void on_enable() override;

  private:
    Sequence type_text();
};

}  // namespace manja::ambience
