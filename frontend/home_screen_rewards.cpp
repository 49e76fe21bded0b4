// Rewarded videos watched from the home scene and the one-time rate and share rewards.

#include <algorithm>

#include "frontend/ads_controllers.hpp"
#include "frontend/home_screen.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/ui/animation.hpp"
#include "platform/ui/text.hpp"
#include "state/pref_keys.hpp"
#include "state/sound_manager.hpp"

namespace manja::frontend {

namespace {

// Without a controller no video is asked for, though the callers have already stored what it was
// meant to pay.
void ask_for_rewarded_video() {
    if (auto* c = IronSourceAdsController::instance) c->ShowRewardedVideo();
}

}  // namespace

// The purpose of the video is stored before it is requested, because FB_Reward_Call has only these
// keys to go by. Here 1 means coins, and screen 0 restarts no timer.
void HomeScreen::WatchVideo_TO_FreeCoin() {
    BT_ButtonSound();
    pref::VIDEO_REWARD_CLICK.set(store(), 1);
    pref::KITE_SCREEN_CLICK.set(store(), 0);
    ask_for_rewarded_video();
}

// Same coins as from the home screen, but screen 1 makes FB_Reward_Call restart timer 1.
void HomeScreen::WatchVideo_TO_FreeCoin_KiteSelect() {
    BT_ButtonSound();
    pref::VIDEO_REWARD_CLICK.set(store(), 1);
    pref::KITE_SCREEN_CLICK.set(store(), 1);
    ask_for_rewarded_video();
}

// Screen 2 restarts timer 2 once the coins are granted.
void HomeScreen::WatchVideo_TO_FreeCoin_LevelSlect() {
    BT_ButtonSound();
    pref::VIDEO_REWARD_CLICK.set(store(), 1);
    pref::KITE_SCREEN_CLICK.set(store(), 2);
    ask_for_rewarded_video();
}

// Purpose 2 pays a spin. KITE_SCREEN_CLICK can keep its old value, since the spin branch does not
// read it.
void HomeScreen::WatchVideo_TO_FreeSpin() {
    BT_ButtonSound();
    pref::VIDEO_REWARD_CLICK.set(store(), 2);
    ask_for_rewarded_video();
}

// The coins wait in pending_coins_ for a second before they reach the balance. If
// pay_pending_coins is called in between, it can pay them early, and the call at the end then
// finds less or nothing to pay.
Sequence HomeScreen::add_coins_later(int coins) {
    pending_coins_ += coins;
    co_await wait_seconds(1);
    pay_pending_coins(coins);
}

// Pays no more than is pending, so the same coins are not paid twice: with 200 pending and a limit
// of 100 it pays 100 and leaves 100; with 0 pending it leaves the balance alone.
void HomeScreen::pay_pending_coins(int at_most) {
    const int coins = std::min(at_most, pending_coins_);
    if (coins <= 0) return;
    pending_coins_ -= coins;
    prefs::PrefStore& s = store();
    pref::TOTAL_COIN.set(s, pref::TOTAL_COIN.get(s) + coins);
}

// Pays what the last request stored in VIDEO_REWARD_CLICK. A value other than 1 or 2 pays nothing,
// but the sound still plays.
void HomeScreen::FB_Reward_Call() {
    prefs::PrefStore& s = store();
    const int reward = pref::VIDEO_REWARD_CLICK.get(s);
    if (reward == 1) {
        if (GetCoin_Particle) {
            // Off and on again, so a burst still showing from an earlier reward starts over.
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
        // The amount must match the "+100" text above; the text shows at once and the balance
        // follows a second later.
        start_sequence(add_coins_later(100));
        const int screen = pref::KITE_SCREEN_CLICK.get(s);
        if ((screen == 1 || screen == 2) && restart_free_coin_timer)
            restart_free_coin_timer(screen);
    } else if (reward == 2) {
        // A spin is added at once, without the pending step, and has its own timer, 3.
        pref::TOTAL_SPIN.set(s, pref::TOTAL_SPIN.get(s) + 1);
        if (restart_free_coin_timer) restart_free_coin_timer(3);
    }
    if (auto* sound = state::sound_object(world())) sound->CoinCollect_Sound();
}

// Both rewards are used up at every start, so these pay nothing.
void HomeScreen::BT_RateUS_TO_FREECOIN_OneTime() {
    if (pref::RATE_REWARD_ONETIME.get(store()) != 0) return;
}

void HomeScreen::BT_ShareGame_TO_FREECOIN_OneTime() {
    if (pref::SHARE_REWARD_ONETIME.get(store()) != 0) return;
}

void HomeScreen::BT_RateReward_Settingscreen() {
    pref::RATE_Dialog_Setting.set(store(), 1);
}

void HomeScreen::Check_Rate_Dialog_Close_NativeADS() {
    // Needs the canvas and all its parents active, so the home advert does not appear while
    // another screen hides the home one.
    if (HomeScreen_Can && HomeScreen_Can->active_in_hierarchy()) show_native_home();
}

}  // namespace manja::frontend
