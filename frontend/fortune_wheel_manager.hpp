#pragma once
// The daily fortune wheel: a spin (one of "TOTAL_SPIN") turns the wheel ten times and a stop
// angle over six seconds, and where it rests decides the prize: coins, or the first kite or reel
// of the regional mode not yet owned.

#include <string_view>
#include <vector>

#include "platform/core/component.hpp"

namespace manja::render {
class ParticleEffect;
}
namespace manja::ui {
class Button;
class Text;
}  // namespace manja::ui

namespace manja::frontend {

class FortuneWheelManager : public Component {
  public:
    // The clip played on the paid-coins text.
    static constexpr std::string_view kRewardTextClip = "Get_Reward";

    bool _isStarted = false;
    std::vector<float> _sectorsAngles;
    float _finalAngle = 0;
    float _startAngle = 0;
    float _currentLerpRotationTime = 0;

    ui::Button* TurnButton = nullptr;
    ui::Button* close_BT = nullptr;
    GameObject* Circle = nullptr;

    ui::Text* CoinsDeltaText = nullptr;
    ui::Text* CurrentCoinsText = nullptr;
    int CurrentCoinsAmount = 0;
    int PreviousCoinsAmount = 0;
    int TurnCost = 300;  // spins cost no coins; kept for the scene

    ui::Text* Get_REWARD_Anim = nullptr;
    render::ParticleEffect* Coin_Particle = nullptr;

    GameObject* Kite_Reel_Reward_Can = nullptr;
    // Each carries a picture holder with the pictures of the fifteen kites or reels.
    GameObject* Kite_Img = nullptr;
    GameObject* Reel_Img = nullptr;
    bool TEMP_ENTER = false;

    void awake() override;
    void update() override;

    void TurnWheel();
    void GiveAwardByAngle();
    void Get_Kite_Reel_Reward(int val);
    void RewardCoins(int awardCoins);

    // The wheel's rotation about z as last set, in degrees.
    float wheel_rotation() const { return rotation_; }

  private:
    Sequence HideCoinsDelta();
    Sequence Reward_Plus();
    void set_rotation(float degrees);
    void update_buttons();

    float rotation_ = 0;
};

}  // namespace manja::frontend
