#pragma once
// Enables each free-reward button once its timer has run out, and counts the kites and reels
// owned in the regional mode: while any is left to win, the wheel's spin entry stays usable.

#include "platform/core/component.hpp"

namespace manja::ui {
class Button;
}

namespace manja::frontend {

class FreeCoin_Enable_Disable : public Component {
  public:
    // Every one is optional.
    ui::Button* BT_FreeCoin_1 = nullptr;
    ui::Button* BT_FreeCoin_2 = nullptr;
    ui::Button* BT_FreeCoin_3 = nullptr;
    GameObject* freecoinTime_obj_1 = nullptr;
    GameObject* freecoinTime_obj_2 = nullptr;
    GameObject* freecoinTime_obj_3 = nullptr;
    GameObject* Spin_Notify_Obj = nullptr;
    ui::Button* Spin_BT = nullptr;

    // Kites and reels owned in the current regional mode.
    int TEMP_Kite = 0;
    int TEMP_Reel = 0;

    void Check_All_Kite_Reel_Purchased_OR_NOT();

    void start() override;
    void update() override;
};

// Asks the free-coin component of the home scene (on "Main Camera", else any) to recount the
// owned kites and reels; nothing when there is none.
void recount_owned_items(World& world);

}  // namespace manja::frontend
