/*
 * Runs a prize spin that update drives frame by frame. TurnWheel takes one spin from the store,
 * draws a stop angle and sets _isStarted; update then moves the wheel towards _finalAngle and, at
 * the end, clears the flag and calls GiveAwardByAngle. That marks a kite or reel as owned or sets
 * a coin amount. HideCoinsDelta and Reward_Plus follow as timed sequences, and coins reach the
 * store only in the second, about two seconds after the stop.
 */
#include "frontend/fortune_wheel_manager.hpp"

#include <algorithm>
#include <string>

#include "frontend/coin_balance.hpp"
#include "frontend/fortune_wheel_prizes.hpp"
#include "frontend/free_coin_enable_disable.hpp"
#include "frontend/new_reward_kite_reel.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/ui/animation.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/tween_animation.hpp"
#include "state/pref_keys.hpp"
#include "state/sound_manager.hpp"

namespace manja::frontend {
namespace {

void show(GameObject* o, bool on) {
    if (o) o->set_active(on);
}

// Faded through a canvas group on the button when it has one, else through its own picture.
void set_alpha(ui::Button& b, float alpha) {
    if (auto* group = b.get_component<ui::CanvasGroup>()) {
        group->alpha = alpha;
    } else if (auto* img = b.get_component<ui::Image>()) {
        img->color.a = alpha;
    }
}

}  // namespace

void FortuneWheelManager::awake() {
    PreviousCoinsAmount = CurrentCoinsAmount;
    if (CurrentCoinsText) CurrentCoinsText->set_text(std::to_string(CurrentCoinsAmount));
}

void FortuneWheelManager::TurnWheel() {
    auto* store = world().services().find<prefs::PrefStore>();
    // The spin button is disabled during a spin; a second start would only lose a spin.
    if (!store || pref::TOTAL_SPIN.get(*store) <= 0 || _isStarted) return;
    _currentLerpRotationTime = 0;
    _sectorsAngles.clear();
    for (const WheelSector& s : kWheelSectors) _sectorsAngles.push_back(s.stop_angle);
    const int pick = world().random().range(0, static_cast<int>(_sectorsAngles.size()));
    _isStarted = true;
    // The full turns only lengthen the spin; the stop angle sets where it rests. Ten turns and a
    // stop angle of 30 give -3630.
    _finalAngle = -(_sectorsAngles[static_cast<std::size_t>(pick)] + kSpinTurnsDegrees);
    PreviousCoinsAmount = CurrentCoinsAmount;
    // Stored at the start of the spin, so leaving before the wheel stops does not give the spin
    // back.
    pref::TOTAL_SPIN.set(*store, pref::TOTAL_SPIN.get(*store) - 1);
}

void FortuneWheelManager::update_buttons() {
    const auto* store = world().services().find<prefs::PrefStore>();
    const bool can_spin = !_isStarted && store && pref::TOTAL_SPIN.get(*store) > 0;
    if (TurnButton) {
        TurnButton->interactable = can_spin;
        set_alpha(*TurnButton, can_spin ? 1.0f : 0.5f);
        if (auto* tween = TurnButton->get_component<ui::TweenAnimation>()) {
            if (can_spin) {
                tween->play();
            } else {
                tween->pause();
            }
        }
    }
    if (close_BT) close_BT->interactable = !_isStarted;
}

void FortuneWheelManager::update() {
    // Runs before the early return so that the buttons also follow the spin count while the wheel
    // is idle. After a stop they are usable again from the next frame.
    update_buttons();
    if (!_isStarted) return;
    _currentLerpRotationTime += static_cast<float>(world().delta_time());
    if (_currentLerpRotationTime > kSpinSeconds || rotation_ == _finalAngle) {
        _currentLerpRotationTime = kSpinSeconds;
        _isStarted = false;
        // Must be set before GiveAwardByAngle, which picks the prize from it. It is also the angle
        // the next spin starts from.
        _startAngle = wheel_rest_angle(_finalAngle);
        GiveAwardByAngle();
        start_sequence(HideCoinsDelta());
    }
    // The time was capped above, so h never passes 1. At 3 of 6 seconds it is 0.5, and wheel_ease
    // turns that into the share of the way covered.
    const float h = _currentLerpRotationTime / kSpinSeconds;
    set_rotation(_startAngle + (_finalAngle - _startAngle) * wheel_ease(h));
}

void FortuneWheelManager::set_rotation(float degrees) {
    rotation_ = degrees;
    if (Circle) Circle->transform().set_local_euler_angles({0, 0, degrees});
}

void FortuneWheelManager::GiveAwardByAngle() {
    // The cast drops the fraction towards zero, so -30.7 is looked up as -30.
    const WheelSector* sector = sector_for_remainder(static_cast<int>(_startAngle));
    if (!sector) {
        log::warning("wheel stopped between prizes: " + std::to_string(_startAngle));
        return;
    }
    switch (sector->prize) {
        case WheelPrize::Kite:
            TEMP_ENTER = true;
            Get_Kite_Reel_Reward(1);
            log::info("Kite");
            break;
        case WheelPrize::Reel:
            TEMP_ENTER = true;
            Get_Kite_Reel_Reward(2);
            log::info("REEL");
            break;
        case WheelPrize::Coins:
            TEMP_ENTER = false;
            RewardCoins(sector->coins);
            break;
    }
}

void FortuneWheelManager::Get_Kite_Reel_Reward(int val) {
    const bool kite = val == 1;
    show(Kite_Img, kite);
    show(Reel_Img, !kite);
    auto* store = world().services().find<prefs::PrefStore>();
    if (!store) return;
    const int mode = pref::IND_PAK_MODE_SELECT.get(*store);
    for (int n = 1; n <= state::kShopItems; ++n) {
        const auto key = (kite ? pref::KITE_BUY : pref::REEL_BUY)(n, mode);
        // Items are tried from 1 upwards and the first one not owned is granted. Clearing
        // TEMP_ENTER then makes the loop skip the rest: with 1 and 2 owned, 3 is granted and 4 is
        // left alone.
        if (key.get(*store) != 0 || !TEMP_ENTER) continue;
        TEMP_ENTER = false;
        key.set(*store, 1);
        log::info(key.name());
        GameObject* holder_object = kite ? Kite_Img : Reel_Img;
        if (auto* holder =
                holder_object ? holder_object->get_component<NEW_Reward_Kite_Reel>() : nullptr) {
            const auto& list = kite && mode != 1 ? holder->Kite_Texture_Img_Pakistan
                                                 : holder->Kite_Texture_Img_India;
            // Items count from 1 and pictures from 0, so item 3 shows list[2]. With a shorter list
            // the item is still granted, only its picture is not set.
            if (n <= static_cast<int>(list.size())) holder->show_picture(list[n - 1]);
        }
        show(Kite_Reel_Reward_Can, true);
        recount_owned_items(world());
    }
}

void FortuneWheelManager::RewardCoins(int awardCoins) {
    // Holds the prize just won, not the player's balance; Reward_Plus adds it to the stored total
    // later.
    CurrentCoinsAmount = awardCoins;
    if (CoinsDeltaText) {
        CoinsDeltaText->set_text("+" + std::to_string(CurrentCoinsAmount));
        show(&CoinsDeltaText->game_object(), true);
    }
}

Sequence FortuneWheelManager::HideCoinsDelta() {
    co_await wait_seconds(1);
    if (CoinsDeltaText) show(&CoinsDeltaText->game_object(), false);
    if (auto* sound = state::sound_object(world())) sound->CoinCollect_Sound();
    // While the kite or reel canvas is open the sequence ends here, before the coin text, the
    // particles and Reward_Plus, so no coins are paid.
    if (Kite_Reel_Reward_Can && Kite_Reel_Reward_Can->active_self()) co_return;
    if (Get_REWARD_Anim) {
        Get_REWARD_Anim->set_text("+" + std::to_string(CurrentCoinsAmount));
        GameObject& o = Get_REWARD_Anim->game_object();
        show(&o, true);
        if (auto* anim = o.get_component<ui::Animation>()) anim->play(kRewardTextClip);
    }
    if (Coin_Particle) Coin_Particle->play();
    start_sequence(Reward_Plus());
}

Sequence FortuneWheelManager::Reward_Plus() {
    co_await wait_seconds(1);
    if (auto* store = world().services().find<prefs::PrefStore>()) {
        // Read after the wait, so CurrentCoinsAmount must keep the prize until then. Starting
        // another spin does not change it; only a coin award does.
        add_coins(*store, CurrentCoinsAmount);
    }
}

}  // namespace manja::frontend
