// The play-scene controller's operations and fields, by name, for the scenes and the driver.
#include "match/playarea.hpp"
#include "platform/core/registry.hpp"
#include "scenes/play_area/playarea_canvases.hpp"

namespace manja::scenes {

using match::Playarea;

// Enters the controller's methods and fields in the global registry under string keys, so that
// code holding only a name can reach them. Methods, class-wide fields and per-object fields go in
// through separate calls. Nothing is read or run on a controller here, so no instance has to exist
// yet.
void register_playarea_bindings() {
    Registry& r = Registry::global();
    // The canvas builder passes these same strings when it binds its buttons, as with
    // "Playarea.BT_Pause". The compiler does not compare a key with the member beside it, so a
    // changed key has to be changed at each place that uses it too.
    r.operation("Playarea.BT_Info_Dialog_OK", &Playarea::BT_Info_Dialog_OK);
    r.operation("Playarea.BT_Pause", &Playarea::BT_Pause);
    r.operation("Playarea.BT_Resume", &Playarea::BT_Resume);
    r.operation("Playarea.BT_Restart", &Playarea::BT_Restart);
    r.operation("Playarea.BT_Home", &Playarea::BT_Home);
    r.operation("Playarea.BT_Home_LevelSelect_Screen", &Playarea::BT_Home_LevelSelect_Screen);
    r.operation("Playarea.BT_Home_ModeSelect", &Playarea::BT_Home_ModeSelect);
    r.operation("Playarea.BT_Home_PlayerSearching", &Playarea::BT_Home_PlayerSearching);
    r.operation("Playarea.BT_Next", &Playarea::BT_Next);
    r.operation("Playarea.Quit", &Playarea::Quit);
    r.operation("Playarea.BT_WatchVideo_To_Life", &Playarea::BT_WatchVideo_To_Life);
    r.operation("Playarea.Video_Done_To_Life_Increase", &Playarea::Video_Done_To_Life_Increase);
    r.operation("Playarea.KiteLife_Increase", &Playarea::KiteLife_Increase);
    r.operation("Playarea.Open_KitePurchse_Dialog", &Playarea::Open_KitePurchse_Dialog);
    r.operation("Playarea.Wait_RESETKITE_Delay", &Playarea::Wait_RESETKITE_Delay);
    r.operation("Playarea.HideProgressDialog", &Playarea::HideProgressDialog);
    r.operation("Playarea.Show_Banner", &Playarea::Show_Banner);
    r.operation("Playarea.Reward_Collect_Sound", &Playarea::Reward_Collect_Sound);
    r.operation("Playarea.BT_Tutorial_Close", &Playarea::BT_Tutorial_Close);
    r.operation("Playarea.CheckSound_Music", &Playarea::CheckSound_Music);

    // These are static members, so each address is that of one value shared by the whole class.
    // The r.field entries further down are member pointers, which mean nothing without a Playarea
    // object to apply them to.
    r.static_field("Playarea.CHK_ALERT_OPEN", &Playarea::CHK_ALERT_OPEN);
    r.static_field("Playarea.CHK_PauseALERT_OPEN", &Playarea::CHK_PauseALERT_OPEN);
    r.static_field("Playarea.CHK_GameOver", &Playarea::CHK_GameOver);
    r.static_field("Playarea.CHK_ShowResult", &Playarea::CHK_ShowResult);
    r.static_field("Playarea.timeLeft", &Playarea::timeLeft);
    r.static_field("Playarea.timeCount", &Playarea::timeCount);
    r.static_field("Playarea.LVL_Earn_Coin", &Playarea::LVL_Earn_Coin);
    r.field("Playarea.LVL_MODE_KITE_LIFE", &Playarea::LVL_MODE_KITE_LIFE);
    r.field("Playarea.Respan_Delay_TIME", &Playarea::Respan_Delay_TIME);
    r.field("Playarea.minutes", &Playarea::minutes);
    r.field("Playarea.seconds", &Playarea::seconds);
}

}  // namespace manja::scenes
