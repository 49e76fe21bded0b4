/*
 * Registers the shop, fortune wheel and free-coin components in the global registry under
 * "Class.member" strings, so they can be reached by name instead of by type. Methods go in as
 * operations, data members as fields, and some classes are registered by name alone. Nothing here
 * touches a live component; only types and member addresses are handed over. The single public
 * function runs the three groups in turn.
 */
#include "frontend/counter.hpp"
#include "frontend/enable_time_lbl.hpp"
#include "frontend/event_timer.hpp"
#include "frontend/fortune_wheel_manager.hpp"
#include "frontend/free_coin_enable_disable.hpp"
#include "frontend/kite_buy_select.hpp"
#include "frontend/new_reward_kite_reel.hpp"
#include "platform/core/registry.hpp"
#include "scenes/home_screen/economy_canvases.hpp"

namespace manja::scenes {

using namespace manja::frontend;

namespace {

void shop(Registry& r) {
    // The compiler checks the member but not the string beside it, so a typing slip in the name
    // shows up only when something looks it up. When renaming a member, decide separately whether
    // the string may change, since users of the registry know only the string.
    r.operation("Kite_Buy_Select.check_Buy_Or_Not", &Kite_Buy_Select::check_Buy_Or_Not);
    r.operation("Kite_Buy_Select.Selected_Kite_Reel_Animation",
                &Kite_Buy_Select::Selected_Kite_Reel_Animation);
    r.operation("Kite_Buy_Select.BT_Kite_Select", &Kite_Buy_Select::BT_Kite_Select);
    r.operation("Kite_Buy_Select.BT_Reel_Select", &Kite_Buy_Select::BT_Reel_Select);
    r.operation("Kite_Buy_Select.BT_Kite_BUY_YES", &Kite_Buy_Select::BT_Kite_BUY_YES);
    r.operation("Kite_Buy_Select.BT_ShowNativeADS_KiteReelScreen",
                &Kite_Buy_Select::BT_ShowNativeADS_KiteReelScreen);
    r.operation("Kite_Buy_Select.WatchVideo_TO_FreeCoin", &Kite_Buy_Select::WatchVideo_TO_FreeCoin);
    r.operation("Kite_Buy_Select.BT_ButtonClick_Sound", &Kite_Buy_Select::BT_ButtonClick_Sound);
    r.operation("Kite_Buy_Select.BT_Alert_Sound", &Kite_Buy_Select::BT_Alert_Sound);
    r.field("Kite_Buy_Select.Kite_Index", &Kite_Buy_Select::Kite_Index);
    r.field("Kite_Buy_Select.Reel_Index", &Kite_Buy_Select::Reel_Index);
    r.field("Kite_Buy_Select.Click_Index", &Kite_Buy_Select::Click_Index);
    r.field("Kite_Buy_Select.Kite_reel_Scroll_Index", &Kite_Buy_Select::Kite_reel_Scroll_Index);
    // The names repeat the C++ spelling as it stands, odd ones included; correcting the string
    // alone would break lookups that use it.
    r.field("Kite_Buy_Select.lft_riht", &Kite_Buy_Select::lft_riht);
    r.field("Kite_Buy_Select.isnextpress", &Kite_Buy_Select::isnextpress);
    // Registers the class itself: the type comes from the template argument and the name from the
    // string, and none of its members are exposed here.
    r.component_class<NEW_Reward_Kite_Reel>("NEW_Reward_Kite_Reel");
}

void wheel(Registry& r) {
    r.operation("FortuneWheelManager.TurnWheel", &FortuneWheelManager::TurnWheel);
    r.operation("FortuneWheelManager.GiveAwardByAngle", &FortuneWheelManager::GiveAwardByAngle);
    r.operation("FortuneWheelManager.Get_Kite_Reel_Reward",
                &FortuneWheelManager::Get_Kite_Reel_Reward);
    r.operation("FortuneWheelManager.RewardCoins", &FortuneWheelManager::RewardCoins);
    // These fields expose the state of a spin and the coin amounts directly, leading underscores
    // included, so changing the type of one also changes what is registered under its name.
    r.field("FortuneWheelManager._isStarted", &FortuneWheelManager::_isStarted);
    r.field("FortuneWheelManager._finalAngle", &FortuneWheelManager::_finalAngle);
    r.field("FortuneWheelManager._startAngle", &FortuneWheelManager::_startAngle);
    r.field("FortuneWheelManager._currentLerpRotationTime",
            &FortuneWheelManager::_currentLerpRotationTime);
    r.field("FortuneWheelManager.CurrentCoinsAmount", &FortuneWheelManager::CurrentCoinsAmount);
    r.field("FortuneWheelManager.PreviousCoinsAmount", &FortuneWheelManager::PreviousCoinsAmount);
    r.field("FortuneWheelManager.TurnCost", &FortuneWheelManager::TurnCost);
    r.field("FortuneWheelManager.TEMP_ENTER", &FortuneWheelManager::TEMP_ENTER);
    // The rotation comes from a method rather than a data member, so a function supplies it. The
    // lambda captures nothing and works on the component passed to it, so it keeps no pointer to a
    // wheel that may since have been destroyed.
    r.computed_field<FortuneWheelManager>(
        "FortuneWheelManager.wheel_rotation",
        [](FortuneWheelManager& m) { return m.wheel_rotation(); });
}

// Covers several classes that share the free-coin flow. Counter has three timers, each with its
// own disable operation and time-left field; the first operation carries no number while the first
// field ends in _1, so the names cannot be built from an index alone.
void free_coins(Registry& r) {
    r.operation("Counter.FreeCoin_Disable", &Counter::FreeCoin_Disable);
    r.operation("Counter.FreeCoin_Disable_2", &Counter::FreeCoin_Disable_2);
    r.operation("Counter.FreeCoin_Disable_3", &Counter::FreeCoin_Disable_3);
    r.field("Counter.timeLeft_BT_1", &Counter::timeLeft_BT_1);
    r.field("Counter.timeLeft_BT_2", &Counter::timeLeft_BT_2);
    r.field("Counter.timeLeft_BT_3", &Counter::timeLeft_BT_3);
    r.operation("FreeCoin_Enable_Disable.Check_All_Kite_Reel_Purchased_OR_NOT",
                &FreeCoin_Enable_Disable::Check_All_Kite_Reel_Purchased_OR_NOT);
    r.field("FreeCoin_Enable_Disable.TEMP_Kite", &FreeCoin_Enable_Disable::TEMP_Kite);
    r.field("FreeCoin_Enable_Disable.TEMP_Reel", &FreeCoin_Enable_Disable::TEMP_Reel);
    r.field("Enable_Time_Lbl.minutes", &Enable_Time_Lbl::minutes);
    r.field("Enable_Time_Lbl.seconds", &Enable_Time_Lbl::seconds);
    r.field("Enable_Time_Lbl.secTimer", &Enable_Time_Lbl::secTimer);
    r.component_class<Event_Timer>("Event_Timer");
}

}  // namespace

// Registration happens when this is called, not during static initialisation, so it must run
// before anything looks up one of these names.
void register_economy_bindings() {
    Registry& r = Registry::global();
    shop(r);
    wheel(r);
    free_coins(r);
}

}  // namespace manja::scenes
