#pragma once
// The back key: closes the first open dialog, or else offers to quit from the home canvas.

#include <array>

#include "platform/core/component.hpp"

namespace manja::state {

class BACK_PRESSED : public Component {
  public:
    static constexpr std::size_t kDialogs = 8;

    GameObject* Exit_Can = nullptr;
    GameObject* HomeScreen_Can = nullptr;
    std::array<GameObject*, kDialogs> All_Dialog_Obj{};

    void update() override;
    // The button click, through the surviving "SOUND" object.
    void BT_Sound();
};

}  // namespace manja::state
