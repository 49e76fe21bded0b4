#include "kite/kite_cut_detection.hpp"

#include "kite/ai_flying_kite.hpp"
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

// Health lost every half second of a patch, while more than the floor is left.
constexpr float kHealthStep = 25;
constexpr float kHealthFloor = 10;
// The player's string must be shorter than this many metres to win.
constexpr float kLongestWinningMetres = 1500;

void show_sparks(bool on) {
    if (Player_Camera::instance) Player_Camera::instance->show_sparks(on);
}

}  // namespace

void kite_cut_detection::Mobile_Vibrate() {
    if (pref::VIBRATE.get(find_prefs(world())) != 0) return;
    if (auto* device = world().services().find<device::Device>()) device->vibrate();
}

void kite_cut_detection::update() {
    if (!AI_Kite || AI_Kite->destroy_pending()) world().destroy(game_object());
}

void kite_cut_detection::on_trigger_enter(Collider& other) {
    if (!other.game_object().compare_tag("Player")) return;
    if (!AI_Kite || AI_Kite->AI_Patch != 0 || Playarea::CHK_ALERT_OPEN != 0) return;
    Mobile_Vibrate();
    if (pref::OFFLINE_ROOM_JOIN.get(find_prefs(world())) == 0) show_sparks(true);
    FlyingKite::KitePatch = 1;
    AI_Kite->AI_Patch = 1;
    start_sequence(patch());
}

Sequence kite_cut_detection::patch() {
    co_await wait_seconds(kPatchStep);
    for (int i = 0; i < 3; ++i) {
        Mobile_Vibrate();
        if (Player_Camera::Health > kHealthFloor) Player_Camera::Health -= kHealthStep;
        co_await wait_seconds(kPatchStep);
    }
    if (!AI_Kite) co_return;
    if (AI_Kite->KiteCut) {
        end_undecided_patch();
        co_return;
    }
    show_sparks(false);
    Mobile_Vibrate();
    const bool faster = AI_Kite->AI_DhilKhech_Speed <= FlyingKite::Val_Dhil ||
                        AI_Kite->AI_DhilKhech_Speed <= FlyingKite::Val_Khech;
    if (Player_Camera::distance * 5 < kLongestWinningMetres && faster) {
        Player_Camera::Health = 100;
        AI_Kite->KiteCut = true;
        Player_Camera::TotalKite_Cutting += 1;
        play_cut_sound(world());
        FlyingKite::KitePatch = 0;
    } else {
        Playarea::CHK_GameOver = 1;
        Player_Camera::Health = 0;
        play_lost_sound(world());
    }
    AI_Kite->AI_Patch = 0;
}

void kite_cut_detection::end_undecided_patch() {
    // The kite fell to another cut meanwhile: no second cut and no loss, but the player's kite
    // must fly again and the next fight must start at full health, so the patch ends here.
    show_sparks(false);
    Player_Camera::Health = 100;
    FlyingKite::KitePatch = 0;
    AI_Kite->AI_Patch = 0;
}

}  // namespace manja::kite
