// The play area's timed sequences: the respawn countdown, level complete and game over.
#include <string>

#include "ambience/orbit_around_camera.hpp"
#include "kite/flying_kite.hpp"
#include "kite/player_camera.hpp"
#include "match/ad_requests.hpp"
#include "match/offline_room_manager.hpp"
#include "match/playarea.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/text.hpp"
#include "state/pref_keys.hpp"
#include "state/sound_manager.hpp"

namespace manja::match {

using kite::FlyingKite;
using kite::Player_Camera;

namespace {

// Scene objects that are not set are skipped, so a sequence runs to its end even when a screen is
// missing.
void show(GameObject* o, bool on) {
    if (o) o->set_active(on);
}

// The end sequences silence the menu music and the play-area music before their sound.
void silence_music(Sound_Manager* s) {
    if (!s) return;
    if (s->BG_Sound) s->BG_Sound->set_volume(0);
    if (s->Playarea_BG) s->Playarea_BG->set_volume(0);
}

}  // namespace

// The text is written before each one-second wait, so it shows the seconds still to go: from 3 it
// shows 3, 2, 1 and the kite returns after three seconds. The test follows the decrement, so a
// start value of 0 still shows once and waits a second. The count is left at zero or below; this
// sequence does not set it again.
Sequence Playarea::WaitFor_Life() {
    while (true) {
        if (Respawning_info_TXT) {
            const std::string n = std::to_string(Respan_Delay_TIME);
            Respawning_info_TXT->set_text(pref::SELECTED_LANGUAGE.get(store_) == 0
                                              ? "<size=50>RE-FLYING IN</size> " + n + " SECONDS"
                                              : "<size=50>REVOOOO IN</size> " + n + " SEGUNDOS");
        }
        co_await wait_seconds(1);
        --Respan_Delay_TIME;
        if (Respan_Delay_TIME <= 0) {
            show(Respawning_Wait_Dialog, false);
            KiteLife_Increase();
            co_return;
        }
    }
}

void Playarea::KiteLife_Increase() {
    Player_Camera::Health = 100;
    FlyingKite::KitePatch = 0;
    CHK_GameOver = 0;
    // A pause menu opened during the countdown keeps holding the screen until it is resumed.
    const bool paused = Pause_Can && Pause_Can->active_self() && !offline_room();
    // In an offline room an open pause menu does not count as paused, so there the flag always
    // clears.
    CHK_ALERT_OPEN = paused ? 1 : 0;
    stage_ = Stage::Playing;
    // The kite is reset last, when health, patch count and stage already hold their new-life
    // values.
    reset_local_kite();
}

// Counted from the start, the sound plays at 1 s, the screen and coins come at 1.1 s, the reward
// at 1.6 s, the ad request at 2.6 s and the music at 5.6 s. Changing one wait moves every later
// step.
Sequence Playarea::LVL_Complete() {
    co_await wait_seconds(1);

    if (auto* s = sound()) {
        s->LVL_Complete_Sound();
        silence_music(s);
    }
    co_await wait_seconds(0.1);

    show(LVL_Complete_Can, true);
    banner(true);
    pay_coins();
    // Read once and kept across the waits, so the unlock, the reward and the ad all judge the same
    // level even if the stored number changes meanwhile.
    const int level = pref::LVL_NO.get(store_);
    if (store_) {
        // Only the furthest level unlocks the next one; a replayed earlier level does not.
        if (level >= pref::LVL_COMPLETED.get(*store_)) {
            // With 5 stored, finishing level 5 stores 6, while replaying level 3 leaves 5. The
            // step is one at a time, whatever the level played.
            pref::LVL_COMPLETED.set(*store_, pref::LVL_COMPLETED.get(*store_) + 1);
        }
        pref::RATE_ALERT_OPEN.set(*store_, pref::RATE_ALERT_OPEN.get(*store_) + 1);
    }
    native(true);
    co_await wait_seconds(0.5);

    // Levels up to 14 offer the reward; from 15 on the sequence only waits.
    if (level <= 14) show(Reward_Collect_Can, true);
    co_await wait_seconds(1);

    if (level > 1) request_interstitial(5);
    co_await wait_seconds(3);

    if (pref::MUSIC.get(store_) == 0) {
        // The manager is looked up again, since seconds have passed and the one found earlier may
        // be gone.
        if (auto* s = sound()) s->BG_Play();
    }
}

// The play screens go at once, the sound plays at 1 s, scores, coins and the failed screen come at
// 3 s, the orbit stops at 3.5 s, the ad request and buttons follow at 5 s and the music at 7 s.
Sequence Playarea::GameOver() {
    show(Playarea_Can, false);
    show(Joystic_Can, false);
    co_await wait_seconds(1);

    if (auto* s = sound()) {
        s->GameOver_Sound();
        silence_music(s);
    }
    co_await wait_seconds(2);

    if (offline_room() && Offline_Room_Manager::instance) {
        Offline_Room_Manager::instance->ShowEndScoreBoard();
    }
    record_high_scores();
    pay_coins();
    show(LVL_Failed_Can_QuickMode, true);
    banner(true);
    co_await wait_seconds(0.5);

    // The lookup runs only while the field is empty, so an orbit that is already set is used as it
    // is.
    if (!Gameover_Camera_Orbit && Gameover_Camera_Obj) {
        Gameover_Camera_Orbit = Gameover_Camera_Obj->get_component<ambience::OrbitAroundCamera>();
    }
    if (Gameover_Camera_Orbit) Gameover_Camera_Orbit->set_enabled(false);
    co_await wait_seconds(1.5);

    // The ad is held back only in levels mode at level 1 or below. In other modes the stored level
    // does not matter.
    if (!(levels_mode() && pref::LVL_NO.get(store_) <= 1)) request_interstitial(5);
    show(PlayAgain_Button, true);
    show(PlayWithOther_Button, true);
    co_await wait_seconds(2);

    if (pref::MUSIC.get(store_) == 0) {
        if (auto* s = sound()) s->BG_Play();
    }
}

Sequence Playarea::open_kite_purchase() {
    co_await wait_seconds(2);
    show(KitePurchase_Can, true);
}

Sequence Playarea::reset_kite_soon() {
    co_await wait_seconds(0.1);
    reset_local_kite();
}

void Playarea::Open_KitePurchse_Dialog() {
    start_sequence(open_kite_purchase());
}

// Returns at once; the kite is reset a tenth of a second later, so callers must not count on it
// being in place yet.
void Playarea::Wait_RESETKITE_Delay() {
    start_sequence(reset_kite_soon());
}

}  // namespace manja::match
