// The online respawn countdown of the local player's view.
#include <algorithm>
#include <string>

#include "kite/flying_kite.hpp"
#include "kite/kite_prefs.hpp"
#include "kite/player_camera.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/text.hpp"
#include "state/pref_keys.hpp"

namespace manja::kite {

namespace {
constexpr int kRespawnSeconds = 4;
}

void Player_Camera::Delay_PlayerRepan() {
    Respan_Delay_TIME = kRespawnSeconds;
    // The cut reaches this client twice (its own decision and the winner's call); one countdown
    // runs at a time, from the latest start.
    if (countdown_) stop_sequence(countdown_);
    countdown_ = start_sequence(respawn_countdown());
    if (Respawning_Wait_Dialog) Respawning_Wait_Dialog->set_active(true);
}

void Player_Camera::show_countdown() {
    if (!Respawning_info_TXT) return;
    // While waiting for the dead mark past zero, the dialog holds at zero.
    const std::string count = std::to_string(std::max(Respan_Delay_TIME, 0));
    if (pref::SELECTED_LANGUAGE.get(prefs_) == 0) {
        Respawning_info_TXT->set_text("<size=50>RE-FLYING IN</size> " + count + " SECONDS");
    } else {
        Respawning_info_TXT->set_text("<size=50>REVOOOO IN</size> " + count + " SEGUNDOS");
    }
}

Sequence Player_Camera::respawn_countdown() {
    while (true) {
        show_countdown();
        co_await wait_seconds(1);
        Respan_Delay_TIME -= 1;
        if (Respan_Delay_TIME > 0) continue;
        FlyingKite* k = kite();
        if (k && !k->isDeath) continue;  // the dead mark has not arrived yet
        break;
    }
    respawn_at_new_slot();
    if (FlyingKite* k = kite()) {
        k->Health = 100;
        k->Reset_Kite();
        k->IS_Patch_Start_Dhil = false;
        k->IS_Patch_Start_Khech = false;
        k->isDeath = false;
        k->IS_KITE_PATCH = 0;
    }
    if (Respawning_Wait_Dialog) Respawning_Wait_Dialog->set_active(false);
    countdown_ = 0;
}

}  // namespace manja::kite
