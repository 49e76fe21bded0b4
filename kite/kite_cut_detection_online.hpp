#pragma once
// On the hand end of the local player's string in an online match: a contact with another
// player's string starts a patch that each client decides from its own side and reports through
// remote calls.

#include "platform/core/component.hpp"

namespace manja::kite {

class FlyingKite;

class kite_cut_detection_Online : public Component {
  public:
    static constexpr double kPatchStep = 0.5;

    FlyingKite* MainKite = nullptr;
    float MAX_Player_TAP = 0;
    float MAX_Enemy_TAP = 0;
    bool TEMP_BOOL = false;
    int patch_time = 4;

    void Mobile_Vibrate();

    void on_trigger_enter(Collider& other) override;

  private:
    Sequence patch_step(FlyingKite* opponent);
    void decide(FlyingKite* opponent);
};

// The other player's kite whose string trigger is `string`, found through the string view on
// the trigger's parent object.
FlyingKite* opponent_kite_of(Collider& string);

}  // namespace manja::kite
