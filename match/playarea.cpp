#include "match/playarea.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "kite/flying_kite.hpp"
#include "kite/player_camera.hpp"
#include "match/ad_requests.hpp"
#include "match/clock_text.hpp"
#include "match/level_table.hpp"
#include "match/play_area_menus.hpp"
#include "match/stand_in_ads.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/input/input.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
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

}  // namespace

// Lifecycle ----------------------------------------------------------------------------------

void Playarea::awake() {
    Instance = this;
    store_ = world().services().find<prefs::PrefStore>();
    ads_ = &ad_requests(world());
}

void Playarea::on_destroy() {
    if (Instance == this) Instance = nullptr;
}

Sound_Manager* Playarea::sound() const {
    return state::sound_object(world());
}

void Playarea::start() {
    kind_ = store_ ? match::play_kind(*store_) : PlayKind::QuickMode;
    stage_ = Stage::Playing;
    Playarea_Menus* menus = Playarea_Menus::Instance;
    // The layout screen sets its contents up once when it is first shown.
    if (menus && menus->Control_POS_Change_Can) {
        menus->Control_POS_Change_Can->set_active(true);
        menus->Control_POS_Change_Can->set_active(false);
    }

    world().set_time_scale(1);
    if (auto* device = world().services().find<device::Device>()) device->set_keep_awake(true);
    pref::ONETIME_GAME_OPEN_MOREGAME.set(store_, 1);

    banner(false);
    if (menus && menus->sceenShotImage) menus->sceenShotImage->game_object().set_active(false);
    show(PlayAgain_Button, false);
    show(PlayWithOther_Button, false);

    CHK_GameOver = 0;
    CHK_ShowResult = 0;

    if (store_ && pref::FirstTime_Tutorial_Open.get(*store_) == 0) {
        pref::FirstTime_Tutorial_Open.set(*store_, 100);
        show(Tutorial_Obj, true);
        if (reset_control_layout) reset_control_layout();
    }

    CheckSound_Music();
    show_for_play_kind();
    // The first play's tutorial and a level's objective would cover each other: the objective
    // (still holding the clock) waits until the tutorial is closed.
    info_waits_for_tutorial_ =
        Tutorial_Obj && Tutorial_Obj->active_self() && Info_Can && Info_Can->active_self();
    if (info_waits_for_tutorial_) show(Info_Can, false);

    timeLeft = 130;
    timeCount = 0;
    LVL_Earn_Coin = 0;

    if (levels_mode()) {
        // The objective dialog is on screen from the first frame: it must show this level's
        // rules, not the fallback row, while the set-up waits for the string view's start.
        apply_level_rules();
        start_sequence(Delay_LVL_Target_Set());
    }

    if (!QuickMode_LVL_Obj.empty()) {
        const int n = static_cast<int>(QuickMode_LVL_Obj.size());
        show(QuickMode_LVL_Obj[static_cast<std::size_t>(world().random().range(0, n))], true);
    }

    if (offline_room()) {
        timeLeft = 120;
        LVL_MODE_KITE_LIFE = 100;
        show(Timer_Obj_For_LVL, true);
    }
    minutes = std::floor(timeLeft / 60);
    seconds = std::fmod(timeLeft, 60.0f);
}

void Playarea::show_for_play_kind() {
    if (pref::MODE_SELECT.get(store_) == 1) {
        show(Info_Can, false);
        CHK_ALERT_OPEN = 0;
        CHK_PauseALERT_OPEN = 0;
        show(Timer_Obj_For_LVL, false);
        show(KiteLife_Obj_For_LVL, false);
        show(Level_NO_For_LVL, false);
        if (pref::ONLINE_MODE.get(store_) != 1 && pref::OFFLINE_ROOM_JOIN.get(store_) != 1)
            request_interstitial(2);
        banner(false);
        return;
    }
    CHK_ALERT_OPEN = 1;
    CHK_PauseALERT_OPEN = 1;
    show(Info_Can, true);
    show(Timer_Obj_For_LVL, true);
    show(KiteLife_Obj_For_LVL, true);
    show(Level_NO_For_LVL, true);
    request_interstitial(6);
    banner(true);
    if (pref::MUSIC.get(store_) == 0) {
        if (auto* s = sound()) s->Objective_Dialog_Music_Play();
    }
}

void Playarea::BT_Tutorial_Close() {
    show(Tutorial_Obj, false);
    if (!info_waits_for_tutorial_) return;
    info_waits_for_tutorial_ = false;
    // Unless the objective was already dismissed some other way.
    if (CHK_PauseALERT_OPEN == 1 && !(Pause_Can && Pause_Can->active_self())) {
        show(Info_Can, true);
    }
}

void Playarea::close_tutorial() {
    // Left open while the first play ran on behind it (quick mode does not wait for it), the
    // tutorial would come back over the play after the end panel or a revive: once the screen
    // belongs to an end or a countdown, it has done its job.
    show(Tutorial_Obj, false);
    info_waits_for_tutorial_ = false;
}

Sequence Playarea::Delay_LVL_Target_Set() {
    // The string-and-reel view writes its own target when it starts; this comes after it.
    co_await wait_seconds(0.1);
    apply_level_rules();
}

void Playarea::apply_level_rules() {
    const LevelRules rules = level_rules(pref::LVL_NO.get(store_));
    timeLeft = rules.time_limit;
    Player_Camera::Kite_LVL_Target = rules.cut_target;
    LVL_MODE_KITE_LIFE = rules.lives;
    minutes = std::floor(timeLeft / 60);
    seconds = std::fmod(timeLeft, 60.0f);
}

// Each frame ---------------------------------------------------------------------------------

void Playarea::update() {
    back_key();
    if (has_clock()) run_clock();
    if (levels_mode()) show_lives();
    end_checks();
}

void Playarea::back_key() {
    const auto* input = world().services().find<Input>();
    if (!input || !input->back_pressed()) return;
    if ((Pause_Can && Pause_Can->active_self()) || CHK_PauseALERT_OPEN != 0 ||
        CHK_ShowResult != 0 || timeLeft <= 0) {
        return;
    }
    BT_Pause();
    native(false);
}

void Playarea::run_clock() {
    if (timeLeft > 0 && (CHK_ALERT_OPEN == 0 || offline_room())) {
        const auto dt = static_cast<float>(world().delta_time());
        // The last frame stops the clock at zero rather than a little below it.
        timeLeft = std::max(0.0f, timeLeft - dt);
        timeCount += dt;
        minutes = std::floor(timeLeft / 60);
        seconds = std::fmod(timeLeft, 60.0f);
    } else if (timeLeft <= 0) {
        minutes = 0;
        seconds = 0;
    }
    show_clock();
}

void Playarea::show_clock() {
    if (!Timer_TXT) return;
    // The display is built from the whole time, so the seconds never read 60.
    const long whole = whole_seconds(minutes * 60 + seconds);
    if (whole == shown_clock_) return;
    shown_clock_ = whole;
    Timer_TXT->set_text(clock_text(whole));
}

void Playarea::show_lives() {
    if (LVL_MODE_KITE_LIFE == shown_lives_) return;
    shown_lives_ = LVL_MODE_KITE_LIFE;
    if (Kite_Life_TXT) {
        Kite_Life_TXT->set_text(
            std::to_string(LVL_MODE_KITE_LIFE) +
            (pref::SELECTED_LANGUAGE.get(store_) == 0 ? " KITE REMAINING" : " PIPA RESTANTE"));
    }
    for (std::size_t j = 0; j < KiteLife.size(); ++j) {
        const bool on = static_cast<int>(j) < LVL_MODE_KITE_LIFE;
        if (KiteLife[j]) KiteLife[j]->sprite = on ? KiteLife_ON : KiteLife_Off;
        if (j < KiteLife_Info_Dialog.size() && KiteLife_Info_Dialog[j]) {
            KiteLife_Info_Dialog[j]->sprite = on ? KiteLife_ON : KiteLife_Off;
        }
    }
}

void Playarea::end_checks() {
    // Each check claims the screen before it starts anything, so one acts per frame, in this
    // order: a reached target wins over a kite lost in the same frame.
    if (levels_mode() && CHK_ALERT_OPEN == 0 &&
        Player_Camera::TotalKite_Cutting >= Player_Camera::Kite_LVL_Target) {
        CHK_ALERT_OPEN = 1;
        stage_ = Stage::LevelComplete;
        close_tutorial();
        start_sequence(LVL_Complete());
    }
    if (CHK_ALERT_OPEN == 0 && CHK_GameOver == 1) {
        CHK_ALERT_OPEN = 1;
        if (LVL_MODE_KITE_LIFE >= 2) {
            Respan_Delay_TIME = 4;
            show(Respawning_Wait_Dialog, true);
            --LVL_MODE_KITE_LIFE;
            ++Player_Camera::Offline_AI_score;
            stage_ = Stage::Respawning;
            close_tutorial();
            start_sequence(WaitFor_Life());
        } else {
            begin_game_over();
        }
    }
    if (has_clock() && CHK_ALERT_OPEN == 0 && timeLeft <= 0) {
        CHK_ALERT_OPEN = 1;
        begin_game_over();
    }
    if (CHK_ALERT_OPEN == 0 && CHK_ShowResult == 1) {
        CHK_ALERT_OPEN = 1;
        begin_game_over();
    }
}

void Playarea::begin_game_over() {
    stage_ = Stage::GameOver;
    // A game ended by the clock or by a match result has nothing left to fly for: a revive would
    // end at once, so the end panel shows its revive greyed out rather than offer it.
    if (match_over() && LVL_Fail_WatchVideo_BT) LVL_Fail_WatchVideo_BT->interactable = false;
    close_tutorial();
    game_over_sequence_ = start_sequence(GameOver());
}

// Helpers ------------------------------------------------------------------------------------

void Playarea::request_interstitial(int placement) {
    if (ads_) ads_->show_interstitial(placement);
}

void Playarea::banner(bool on) {
    if (!ads_) return;
    if (on) {
        ads_->show_banner();
    } else {
        ads_->hide_banner();
    }
}

void Playarea::native(bool on) {
    if (!ads_) return;
    if (on) {
        ads_->show_native();
    } else {
        ads_->hide_native();
    }
}

void Playarea::set_listener_volume(float volume) {
    if (auto* audio = world().services().find<audio::AudioSystem>()) {
        audio->set_listener_volume(volume);
    }
}

void Playarea::reset_local_kite() {
    if (!Player_Camera::instance) return;
    if (FlyingKite* k = Player_Camera::instance->kite()) k->Reset_Kite();
}

void Playarea::pay_coins() {
    LVL_Earn_Coin = Player_Camera::TotalKite_Cutting * 10;
    pref::TOTAL_COIN.set(store_, pref::TOTAL_COIN.get(*store_) + LVL_Earn_Coin);
}

void Playarea::record_high_scores() {
    if (store_) state::record_session_score(*store_, Player_Camera::TotalKite_Cutting);
}

}  // namespace manja::match
