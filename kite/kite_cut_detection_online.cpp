#include "kite/kite_cut_detection_online.hpp"

#include <algorithm>

#include "kite/camera_follow.hpp"
#include "kite/flying_kite.hpp"
#include "kite/kite_prefs.hpp"
#include "kite/kite_sounds.hpp"
#include "kite/player_camera.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/physics/collider.hpp"
#include "state/match_flags.hpp"
#include "state/pref_keys.hpp"

namespace manja::kite {

using Playarea = state::MatchFlags;

namespace {
constexpr float kHealthStep = 25;
constexpr int kPatchSteps = 4;
}  // namespace

FlyingKite* opponent_kite_of(Collider& string) {
    Transform* parent = string.transform().parent();
    if (!parent) return nullptr;
    auto* strings = parent->game_object().get_component<Camera_Follow>();
    if (!strings || !strings->LookObj) return nullptr;
    return strings->LookObj->game_object().get_component<FlyingKite>();
}

void kite_cut_detection_Online::Mobile_Vibrate() {
    if (pref::VIBRATE.get(find_prefs(world())) != 0) return;
    if (auto* device = world().services().find<device::Device>()) device->vibrate();
}

void kite_cut_detection_Online::on_trigger_enter(Collider& other) {
    if (!other.game_object().compare_tag("Player")) return;
    if (!MainKite || MainKite->IS_KITE_PATCH != 0 || Playarea::CHK_ALERT_OPEN != 0 ||
        MainKite->isDeath) {
        return;
    }
    FlyingKite* opponent = opponent_kite_of(other);
    if (!opponent || opponent == MainKite) return;
    MainKite->IS_KITE_PATCH = 1;
    opponent->IS_KITE_PATCH = 1;
    MainKite->Health = 100;
    opponent->Health = 100;
    MainKite->sendPatchData(1);
    opponent->sendPatchData(1);
    patch_time = kPatchSteps;
    start_sequence(patch_step(opponent));
}

Sequence kite_cut_detection_Online::patch_step(FlyingKite* opponent) {
    // One component per local string; the opponent's kite lives as long as the match scene.
    while (true) {
        if (!MainKite) co_return;
        MainKite->DoVibrate();
        co_await wait_seconds(kPatchStep);
        patch_time -= 1;
        MainKite->Health -= kHealthStep;
        const float h = opponent->Health - kHealthStep;
        MainKite->PassHealth(h);
        opponent->PassHealth(h);
        opponent->Health = h;
        if (patch_time <= 0) break;
    }
    decide(opponent);
}

void kite_cut_detection_Online::decide(FlyingKite* opponent) {
    MAX_Player_TAP = std::max(MainKite->Main_onDhil, MainKite->Main_onKhech);
    MAX_Enemy_TAP = std::max(opponent->onDhil, opponent->onKhech);
    // The other client may decide the same patch first. When it lost, it has marked its own kite
    // dead (its "SendDeadData" comes before its "PatchData" 0), credited this player with
    // "UpdateScore" and cleared the patch flag here: that clearing is its concession, not a win
    // of its own, and must not turn this side's decision into a second cut.
    const bool conceded = opponent->isDeath;
    if (conceded || (MAX_Player_TAP >= MAX_Enemy_TAP && MainKite->IS_KITE_PATCH == 1)) {
        MainKite->Health = 100;
        // The concession's "UpdateScore" may have credited this cut already.
        if (MainKite->oneTimeScoreAdd) {
            Player_Camera::TotalKite_Cutting += 1;
            MainKite->CutScoreAdd(Player_Camera::TotalKite_Cutting);
        }
        MainKite->IS_Patch_Start_Dhil = false;
        MainKite->IS_Patch_Start_Khech = false;
        play_cut_sound(world());

        MainKite->IS_KITE_PATCH = 0;
        opponent->IS_KITE_PATCH = 0;
        MainKite->sendPatchData(0);
        opponent->sendPatchData(0);

        MainKite->SendDeathData();

        if (auto* strings =
                opponent->CAM ? opponent->CAM->get_component<Camera_Follow>() : nullptr) {
            strings->DoriShow = 0;
        }
        opponent->isDeath = true;
        opponent->Health = 0;
        opponent->myPlayerisDead(0);

        MainKite->ResetHealthAfterPathc(100);
        return;
    }
    MainKite->Health = 0;
    MainKite->isDeath = true;
    MainKite->IS_KITE_PATCH = 0;
    if (Player_Camera::instance) Player_Camera::instance->Delay_PlayerRepan();
    opponent->IS_KITE_PATCH = 0;

    MainKite->myPlayerisDead(0);
    opponent->ScoreUpdate();
    MainKite->sendPatchData(0);
    opponent->sendPatchData(0);

    opponent->Health = 100;
    play_lost_sound(world());
}

}  // namespace manja::kite
