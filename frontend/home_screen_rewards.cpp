// Rewarded videos watched from the home scene and the one-time rate and share rewards.

#include <algorithm>

#include "frontend/ads_controllers.hpp"
#include "frontend/home_screen.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/ui/animation.hpp"
#include "platform/ui/text.hpp"
#include "state/sound_manager.hpp"

namespace manja::frontend {

namespace {

void ask_for_rewarded_video() {
    if (auto* c = IronSourceAdsController::instance) c->ShowRewardedVideo();
}

}  // namespace

void HomeScreen::WatchVideo_TO_FreeCoin() {
    BT_ButtonSound();
    store().set_int("VIDEO_REWARD_CLICK", 1);
    store().set_int("KITE_SCREEN_CLICK", 0);
    ask_for_rewarded_video();
}

void HomeScreen::WatchVideo_TO_FreeCoin_KiteSelect() {
    BT_ButtonSound();
    store().set_int("VIDEO_REWARD_CLICK", 1);
    store().set_int("KITE_SCREEN_CLICK", 1);
    ask_for_rewarded_video();
}

void HomeScreen::WatchVideo_TO_FreeCoin_LevelSlect() {
    BT_ButtonSound();
    store().set_int("VIDEO_REWARD_CLICK", 1);
    store().set_int("KITE_SCREEN_CLICK", 2);
    ask_for_rewarded_video();
}

void HomeScreen::WatchVideo_TO_FreeSpin() {
    BT_ButtonSound();
    store().set_int("VIDEO_REWARD_CLICK", 2);
    ask_for_rewarded_video();
}

Sequence HomeScreen::add_coins_later(int coins) {
    pending_coins_ += coins;
    co_await wait_seconds(1);
    pay_pending_coins(coins);
}

void HomeScreen::pay_pending_coins(int at_most) {
    const int coins = std::min(at_most, pending_coins_);
    if (coins <= 0) return;
    pending_coins_ -= coins;
    prefs::PrefStore& s = store();
    s.set_int("TOTAL_COIN", s.get_int("TOTAL_COIN") + coins);
}

void HomeScreen::FB_Reward_Call() {
    prefs::PrefStore& s = store();
    const int reward = s.get_int("VIDEO_REWARD_CLICK");
    if (reward == 1) {
        if (GetCoin_Particle) {
            GetCoin_Particle->set_active(false);
            GetCoin_Particle->set_active(true);
            if (auto* a = GetCoin_Particle->get_component<ui::Animation>()) a->play("CoinBurst");
            if (auto* p = GetCoin_Particle->get_component<render::ParticleEffect>()) p->play();
        }
        if (Coin_TXT_Anim) {
            Coin_TXT_Anim->set_text("+100");
            Coin_TXT_Anim->game_object().set_active(true);
            if (auto* a = Coin_TXT_Anim->get_component<ui::Animation>()) a->play("CoinText");
        }
        start_sequence(add_coins_later(100));
        const int screen = s.get_int("KITE_SCREEN_CLICK");
        if ((screen == 1 || screen == 2) && restart_free_coin_timer)
            restart_free_coin_timer(screen);
    } else if (reward == 2) {
        s.set_int("TOTAL_SPIN", s.get_int("TOTAL_SPIN") + 1);
        if (restart_free_coin_timer) restart_free_coin_timer(3);
    }
    if (auto* sound = state::sound_object(world())) sound->CoinCollect_Sound();
}

// Both rewards are used up at every start, so these pay nothing.
void HomeScreen::BT_RateUS_TO_FREECOIN_OneTime() {
    if (store().get_int("RATE_REWARD_ONETIME") != 0) return;
}

void HomeScreen::BT_ShareGame_TO_FREECOIN_OneTime() {
    if (store().get_int("SHARE_REWARD_ONETIME") != 0) return;
}

void HomeScreen::BT_RateReward_Settingscreen() {
    store().set_int("RATE_Dialog_Setting", 1);
}

void HomeScreen::Check_Rate_Dialog_Close_NativeADS() {
    if (HomeScreen_Can && HomeScreen_Can->active_in_hierarchy()) show_native_home();
}

}  // namespace manja::frontend
