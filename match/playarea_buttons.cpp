// The play area's buttons: info dialog, pause and resume, leaving, next level, revive.
#include <string>

#include "kite/flying_kite.hpp"
#include "kite/player_camera.hpp"
#include "match/ad_requests.hpp"
#include "match/play_area_menus.hpp"
#include "match/playarea.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/net/net_client.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "state/pref_keys.hpp"
#include "state/sound_manager.hpp"
#include "state/stored_progress.hpp"

namespace manja::match {

using kite::FlyingKite;
using kite::Player_Camera;

namespace {

void show(GameObject* o, bool on) {
    if (o) o->set_active(on);
}

void set_volume(audio::AudioSource* s, float v) {
    if (s) s->set_volume(v);
}

}  // namespace

void Playarea::CheckSound_Music() {
    if (Playarea_Menus::Instance) {
        Playarea_Menus::Instance->CheckSound_Music();
        return;
    }
    pref::CAR_SOUND.set(store_, pref::SOUND.get(store_) != 0 ? 1 : 0);
    if (auto* s = sound()) {
        if (pref::MUSIC.get(store_) != 0) {
            s->BG_Stop();
            for (auto* src : {s->Playarea_BG, s->Chield_BG_Sound, s->WindSound, s->BirdSound}) {
                set_volume(src, 0);
            }
        } else {
            s->PlayareaBG_Sound();
        }
    }
    set_listener_volume(store_ ? pref::SOUND_VOLUME.get(*store_) : 1.0f);
}

void Playarea::BT_Info_Dialog_OK() {
    show(Info_Can, false);
    CHK_ALERT_OPEN = 0;
    CHK_PauseALERT_OPEN = 0;
    native(false);
    banner(false);
    CheckSound_Music();
}

void Playarea::BT_Pause() {
    show(Pause_Can, true);
    set_listener_volume(0);
    if (auto* s = sound()) {
        for (auto* src : {s->Playarea_BG, s->Chield_BG_Sound, s->WindSound, s->BirdSound}) {
            set_volume(src, 0);
        }
    }
    if (!offline_room()) CHK_ALERT_OPEN = 1;
    CHK_PauseALERT_OPEN = 1;
    banner(true);
    request_interstitial(3);
}

void Playarea::BT_Resume() {
    show(Pause_Can, false);
    CheckSound_Music();
    // A pause opened over the countdown or an end sequence gives the screen back to it; only
    // the playing state is released, so no end check fires a second time.
    CHK_ALERT_OPEN = stage_ == Stage::Playing ? 0 : 1;
    CHK_PauseALERT_OPEN = 0;
    banner(false);
}

void Playarea::load_scene(const std::string& name) {
    auto& scenes = world().scenes();
    if (name != "Loading" && !scenes.has_scene(name)) {
        if (!logged_missing_home_) {
            log::warning("no scene " + name + "; going through Loading");
            logged_missing_home_ = true;
        }
        scenes.load("Loading");
        return;
    }
    scenes.load(name);
}

void Playarea::BT_Restart() {
    load_scene("Loading");
}

void Playarea::BT_Home() {
    if (store_) {
        pref::CHK_HOME.set(*store_, 1);
        pref::CALL_ADS_AT_HOME.set(*store_, 1);
    }
    load_scene("Loading");
    if (pref::ONLINE_MODE.get(store_) == 1 || pref::OFFLINE_ROOM_JOIN.get(store_) == 1) {
        if (auto* net = world().services().find<net::NetClient>()) net->leave_room();
    }
    // Leaving before the end still counts the session's cuts; no coins are paid.
    if (CHK_GameOver == 0) record_high_scores();
}

void Playarea::BT_Home_LevelSelect_Screen() {
    if (store_) {
        pref::CHK_HOME.set(*store_, 1);
        pref::CHK_HOME_LVL_SELECT_OPEN.set(*store_, 1);
    }
    load_scene("Loading");
}

void Playarea::BT_Home_ModeSelect() {
    pref::CHK_HOME_ModeSelect.set(store_, 1);
}

void Playarea::BT_Home_PlayerSearching() {
    pref::CHK_HOME_PlayerSearching.set(store_, 1);
}

void Playarea::BT_Next() {
    if (store_ && pref::MODE_SELECT.get(store_) != 1) {
        if (pref::RATE_CLICK.get(store_) == 0 && pref::RATE_ALERT_OPEN.get(store_) > 2) {
            pref::RATE_ALERT_OPEN.set(*store_, 0);
            show(RateUS_Can, true);
            return;
        }
        if (pref::LVL_NO.get(store_) <= 14) {
            pref::LVL_NO.set(*store_, pref::LVL_NO.get(store_) + 1);
            load_scene("Loading");
            return;
        }
    }
    load_scene("HomeScreen");
}

void Playarea::Quit() {
    if (auto* s = sound()) s->BT_CLICK_Sound();
    log::info("quit");
    world().application_quit();
}

void Playarea::BT_WatchVideo_To_Life() {
    if (!ads_) return;
    if (LVL_Fail_WatchVideo_BT && !LVL_Fail_WatchVideo_BT->interactable) return;
    // The panel greys the button out at such a game over; a caller going round it still gets
    // no video watched for nothing.
    if (match_over()) {
        log::info("no revive: the match is over");
        if (LVL_Fail_WatchVideo_BT) LVL_Fail_WatchVideo_BT->interactable = false;
        return;
    }
    RewardedVideoEvents events;
    // The video may end after this scene is gone; only the play scene open then is revived.
    events.rewarded = [] {
        if (Instance) Instance->Video_Done_To_Life_Increase();
    };
    events.failed = [](int code, const std::string& description) {
        log::warning("rewarded video failed: " + std::to_string(code) + " " + description);
    };
    events.clicked = [](const std::string& reward) {
        log::info("rewarded video clicked: " + reward);
    };
    ads_->show_rewarded_video(kRevivePlacement, std::move(events));
}

void Playarea::Video_Done_To_Life_Increase() {
    // One revive, and only of a lost game: a reward arriving at any other time changes nothing.
    if (stage_ != Stage::GameOver) return;
    if (LVL_Fail_WatchVideo_BT && !LVL_Fail_WatchVideo_BT->interactable) return;
    // The rest of the game over (its advert and the menu music) must not run over the game.
    if (game_over_sequence_) stop_sequence(game_over_sequence_);
    game_over_sequence_ = 0;
    stage_ = Stage::Playing;

    show(Playarea_Can, true);
    show(Joystic_Can, true);
    show(LVL_Failed_Can_QuickMode, false);
    CheckSound_Music();
    Player_Camera::Health = 100;
    FlyingKite::KitePatch = 0;
    CHK_GameOver = 0;
    CHK_ALERT_OPEN = 0;
    reset_local_kite();
    native(false);
    HideProgressDialog();
    banner(false);
    if (LVL_Fail_WatchVideo_BT) LVL_Fail_WatchVideo_BT->interactable = false;
}

void Playarea::HideProgressDialog() {
    if (auto* device = world().services().find<device::Device>()) device->hide_progress_dialog();
    if (ads_) ads_->hide_progress_dialog();
}

void Playarea::Show_Banner() {
    banner(true);
}

void Playarea::Reward_Collect_Sound() {
    if (auto* s = sound()) s->BT_BUY_CLICK_Sound();
}

}  // namespace manja::match
