#pragma once
// On a computer kite's string: a contact with the player's string starts a two-second patch,
// after which the faster side cuts the other.

#include "platform/core/component.hpp"

namespace manja::kite {

class AI_FlyingKite;

class kite_cut_detection : public Component {
  public:
    static constexpr double kPatchStep = 0.5;

    AI_FlyingKite* AI_Kite = nullptr;

    void Mobile_Vibrate();

    void update() override;
    void on_trigger_enter(Collider& other) override;

  private:
    Sequence patch();
    // Ends a patch whose computer kite was cut meanwhile: nobody wins or loses it.
    void end_undecided_patch();
};

}  // namespace manja::kite
