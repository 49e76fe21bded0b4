/*
 * Flies the player's kite with two speeds, one for letting out and one for pulling, which taps
 * raise and the physics step spends. A tap raises one speed, returns the other to idle and stamps
 * reset_TIME; fixed_update moves the kite by whichever speed is above idle and drops it back half
 * a second after the stamp. String length, reel flags and health are shared through
 * Player_Camera's static members. Online, speed changes also go to the other clients as remote
 * calls. Taps, the physics step and the reset do nothing on a kite whose root view belongs to
 * another player.
 */
#include "kite/flying_kite.hpp"

#include <algorithm>

#include "kite/camera_follow.hpp"
#include "kite/edge_bands.hpp"
#include "kite/kite_prefs.hpp"
#include "kite/kite_sounds.hpp"
#include "kite/online_match_players.hpp"
#include "kite/player_camera.hpp"
#include "kite/random_tail_display.hpp"
#include "kite/rotation_kite_loop.hpp"
#include "kite/texture_change.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/input/virtual_joystick.hpp"
#include "platform/net/net_client.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"
#include "state/match_flags.hpp"
#include "state/pref_keys.hpp"
#include "state/sound_manager.hpp"

namespace manja::kite {

using Playarea = state::MatchFlags;
using state::Sound_Manager;

namespace {

// While letting out, the kite climbs by this share of its speed (online, offline).
constexpr float kDhilClimbOnline = 0.1f;
constexpr float kDhilClimbOffline = 0.05f;
// While idle on a short string, it climbs by this share of the pull speed.
constexpr float kIdleClimbOnline = 0.27f;
constexpr float kIdleClimbOffline = 0.2f;
// An idle kite drifts away until the string is this long, then hovers.
constexpr float kIdleStringLength = 19.9f;
// A pull does not move the kite on a string this short or shorter.
constexpr float kShortestString = 6;
// Speed added by one tap.
constexpr float kTapStep = 1.5f;
// Shared by the speed decay and the jerk, both measured from reset_TIME.
constexpr double kTapHoldSeconds = 0.5;
constexpr float kSpinDegrees = 6;
constexpr double kScoreGuardSeconds = 2;

}  // namespace

// Two views are kept: the nearest one upwards sends calls and names the owner, while the root's
// decides in guard_holds whether this client may fly the kite.
void FlyingKite::awake() {
    body_ = get_component<Rigidbody>();
    view = game_object().get_component_in_parent<net::NetworkView>();
    root_view_ = transform().root().game_object().get_component<net::NetworkView>();
    Services& s = world().services();
    joystick_ = s.find<VirtualJoystick>();
    input_ = s.find<Input>();
    prefs_ = find_prefs(world());
    // A passive copy is disabled before it starts; it still needs to know whose kite it is.
    if (view) owner = view->owner();
    listen_for_remote_calls();
}

void FlyingKite::on_destroy() {
    // The view can outlive this kite, so its handlers are taken off here; a view that is itself
    // being destroyed is left alone.
    if (view && !view->destroy_pending()) {
        for (const auto id : rpc_handlers_) view->remove_rpc(id);
    }
    rpc_handlers_.clear();
}

double FlyingKite::now() const {
    return world().time_since_scene_load();
}

int FlyingKite::online_mode() const {
    return pref::ONLINE_MODE.get(prefs_);
}

bool FlyingKite::view_is_mine() const {
    return !view || view->is_mine();
}

// Holds for any nonzero mode, not just 1. Without a root view it does not hold, so such a kite
// stays under local control.
bool FlyingKite::guard_holds() const {
    return online_mode() != 0 && root_view_ && !root_view_->is_mine();
}

void FlyingKite::start() {
    country = pref::IND_PAK_MODE_SELECT.get(prefs_);
    const bool online = online_mode() == 1;
    auto* client = world().services().find<net::NetClient>();
    if (online && view) {
        owner = view->owner();
        // Only the owner publishes its flag: a copy of another player's kite would otherwise
        // overwrite that player's country with this client's own mode.
        if (client && view->is_mine()) client->set_player_properties(owner, {{"Country", country}});
    }
    // tempPosition is where an idle kite hovers; it starts at the spawn place so there is a valid
    // spot before the first move.
    tempPosition = transform().position();
    pref::Selected_Control.set(prefs_, 1);
    KitePatch = 0;
    if (online) {
        if (view_is_mine()) {
            const int kite = pref::Selected_Kite_MODE(country == 1 ? 1 : 2).get(prefs_);
            if (auto* looks = textureObj ? textureObj->get_component<Texture_Change>() : nullptr) {
                looks->wear_kite(country == 1 ? 1 : 2, kite);
            }
            const int reel = pref::Selected_Reel_MODE(country).get(prefs_);
            const auto* tails = tail ? tail->get_component<RandomTail_Display>() : nullptr;
            if (view) {
                // The choices sit in this client's preferences, so the others have to be told. The
                // call skips the sender, which is why the kite's look is also applied locally
                // above.
                view->rpc("SendMyCurrentKite", net::RpcTarget::Others, kite, view->view_id(),
                          country, tails ? tails->randomTail : 0, reel);
            }
        }
        MAX_Limit_Dhil_Khech = 70;
        if (auto* strings = CAM ? CAM->get_component<Camera_Follow>() : nullptr) {
            strings->Check_Selected_Item(1);
        }
    }
}

void FlyingKite::update() {
    if (guard_holds()) return;
    if (input_) {
        if (input_->key_down(Key::Up)) BT_TAP_Dhil();
        if (input_->key_down(Key::Down)) BT_TAP_Khech();
    }
    Main_onDhil = Val_Dhil;
    Main_onKhech = Val_Khech;
    // Taps and the physics step read KitePatch, so an online patch takes effect through this copy,
    // from the next update on.
    if (online_mode() == 1 && view_is_mine()) KitePatch = IS_KITE_PATCH;
}

// Taps ---------------------------------------------------------------------------------------

void FlyingKite::send_speed(float value, std::string_view key) {
    if (view) view->rpc("SendKhech_Dhil_Data", net::RpcTarget::Others, value, key);
}

void FlyingKite::BT_TAP_Dhil() {
    if (guard_holds()) return;
    reset_TIME = static_cast<float>(now());
    Val_Khech = MIN_Limit_Dhil_Khech;
    TEMP_Val_Khech = 0;
    // The limit is tested before the step is added, so a speed just below it can end up to 1.5
    // above: with a limit of 70, 69.5 becomes 71.
    if (Val_Dhil < MAX_Limit_Dhil_Khech) Val_Dhil += kTapStep;
    if (online_mode() == 1) {
        // The first let-out tap in a patch discards the built-up speed and stays at idle; later
        // taps build from there. Reset_Kite clears the flag online.
        if (KitePatch == 1 && !IS_Patch_Start_Dhil) {
            Val_Dhil = MIN_Limit_Dhil_Khech;
            TEMP_Val_Dhil = 0;
            IS_Patch_Start_Dhil = true;
        }
        // Both speeds are sent because a tap changes both.
        send_speed(Val_Dhil, "Dhil");
        send_speed(Val_Khech, "Khech");
    }
}

void FlyingKite::BT_TAP_Khech() {
    if (guard_holds()) return;
    reset_TIME = static_cast<float>(now());
    // fixed_update tests the let-out speed first, so it must return to idle here or the pull would
    // not run.
    Val_Dhil = MIN_Limit_Dhil_Khech;
    TEMP_Val_Dhil = 0;
    if (Val_Khech < MAX_Limit_Dhil_Khech) Val_Khech += kTapStep;
    if (online_mode() == 1) {
        // Pulling has its own flag, so the first tap in each direction loses its speed separately.
        if (KitePatch == 1 && !IS_Patch_Start_Khech) {
            Val_Khech = MIN_Limit_Dhil_Khech;
            TEMP_Val_Khech = 0;
            IS_Patch_Start_Khech = true;
        }
        send_speed(Val_Dhil, "Dhil");
        send_speed(Val_Khech, "Khech");
    }
}

// The speed drops to idle in one go, not gradually. Every tap moves the stamp, so tapping faster
// than twice a second keeps the speed up: after a tap at 12.0 it falls once the clock passes 12.5.
void FlyingKite::decay_dhil(double t) {
    if (Val_Dhil > MIN_Limit_Dhil_Khech && t > reset_TIME + kTapHoldSeconds) {
        Val_Dhil = MIN_Limit_Dhil_Khech;
        TEMP_Val_Dhil = 0;
        if (online_mode() == 1) send_speed(Val_Dhil, "Dhil");
    }
}

void FlyingKite::decay_khech(double t) {
    if (Val_Khech > MIN_Limit_Dhil_Khech && t > reset_TIME + kTapHoldSeconds) {
        Val_Khech = MIN_Limit_Dhil_Khech;
        TEMP_Val_Khech = 0;
        if (online_mode() == 1) send_speed(Val_Khech, "Khech");
    }
}

// Jerks and steering -------------------------------------------------------------------------

void FlyingKite::velocity_clear() {
    if (!body_) return;
    const bool was = body_->is_kinematic();
    body_->set_is_kinematic(true);
    // The earlier flag is put back, so a body that was already kinematic stays so.
    body_->set_is_kinematic(was);
}

// Leaves pitch and yaw alone; Camera_Follow writes those two and in turn keeps this roll.
void FlyingKite::set_roll(float roll) {
    const Vec3 e = transform().euler_angles();
    transform().set_euler_angles({e.x, e.y, roll});
}

void FlyingKite::BT_LeftThumka() {
    // A repeated press on the same side returns before touching the stamp, so it cannot stretch
    // the hold time. Pressing the other side works at once, since each clears the other's flag.
    if (LFT_Thumka) return;
    velocity_clear();
    transform().set_euler_angles({0, 0, -90});
    reset_TIME = static_cast<float>(now());
    LFT_Thumka = true;
    RIT_Thumka = false;
}

void FlyingKite::BT_RightThumka() {
    if (RIT_Thumka) return;
    velocity_clear();
    transform().set_euler_angles({0, 0, 90});
    reset_TIME = static_cast<float>(now());
    RIT_Thumka = true;
    LFT_Thumka = false;
}

// Up and down exclude each other through their own pair of flags, apart from the left and right
// pair.
void FlyingKite::BT_Up_Thumka() {
    if (Up_Thumka) return;
    velocity_clear();
    transform().set_euler_angles({0, 0, 0});
    reset_TIME = static_cast<float>(now());
    Up_Thumka = true;
    Down_Thumka = false;
}

void FlyingKite::BT_Down_Thumka() {
    if (Down_Thumka) return;
    velocity_clear();
    transform().set_euler_angles({0, 0, 180});
    reset_TIME = static_cast<float>(now());
    Down_Thumka = true;
    Up_Thumka = false;
}

void FlyingKite::BT_Sthir() {
    velocity_clear();
    LFT_Thumka = false;
    RIT_Thumka = false;
    transform().set_euler_angles({0, 0, 0});
}

void FlyingKite::Apply_Thumka(float degree) {
    if (KitePatch != 0) return;
    // While an edge or the ground holds the kite, the stick may not change its roll, or it would
    // steer straight back out.
    if (!limit) set_roll(degree);
    // The stick calls this on every step it is held; the flag keeps the timer from restarting each
    // time. fixed_update clears it after half a second, and a stick still held then begins a new
    // jerk.
    if (Thumka) return;
    velocity_clear();
    reset_TIME = static_cast<float>(now());
    Thumka = true;
}

// The physics step ---------------------------------------------------------------------------

void FlyingKite::show_speed_indicator(int which) {
    const Player_Camera* cam = Player_Camera::instance;
    if (!cam) return;
    for (int i = 0; i < 3; ++i) {
        GameObject* o = cam->Kite_Speed_Obj[static_cast<std::size_t>(i)];
        if (o && o->active_self() != (i == which)) o->set_active(i == which);
    }
}

void FlyingKite::fixed_update() {
    if (guard_holds()) return;
    const auto dt = static_cast<float>(world().fixed_delta_time());
    const double t = now();
    const bool online = online_mode() == 1;
    Transform& kite = transform();
    const Player_Camera* cam = Player_Camera::instance;

    // Steering.
    if (KitePatch == 0 && joystick_) {
        if (joystick_->any_move_held() && cam && cam->joystick) {
            Apply_Thumka(cam->joystick->transform().local_euler_angles().z);
        }
        // A fresh press lifts the edge limit. It comes after Apply_Thumka, so the stick's roll
        // takes hold from the next step.
        if (joystick_->went_down_this_step(VirtualJoystick::JoyPress)) limit = false;
    }

    // A dead kite falls away.
    if (const Sound_Manager* sound = Sound_Manager::instance) {
        // Offline death is read from the shared health and online death from this kite's own flag;
        // game over counts in both. The return below keeps the hover branch from putting a falling
        // kite back at tempPosition.
        const bool dead = (sound->currentStatus == Sound_Manager::Status::Offline &&
                           Player_Camera::Health <= 0) ||
                          (sound->currentStatus == Sound_Manager::Status::online && isDeath) ||
                          Playarea::CHK_GameOver == 1;
        if (dead) {
            kite.translate({0, 0, Val_Dhil * 3 * dt});
            kite.rotate({0, 0, -kSpinDegrees});
            if (body_) body_->set_use_gravity(true);
            return;
        }
    }

    if (Playarea::CHK_PauseALERT_OPEN != 0 || Playarea::CHK_ALERT_OPEN != 0) return;

    const float idle = MIN_Limit_Dhil_Khech;
    if (Val_Dhil > idle) {
        // Remembers the highest speed since the last drop to idle.
        TEMP_Val_Dhil = std::max(TEMP_Val_Dhil, Val_Dhil);
        show_speed_indicator(0);
        if (Player_Camera::distance < Player_Camera::distance_Limit) {
            // In a patch the climb and spin are left out, so the kite only moves along z.
            if (KitePatch == 0) {
                kite.translate(
                    {0, Val_Dhil * (online ? kDhilClimbOnline : kDhilClimbOffline) * dt, 0});
                kite.rotate({0, 0, kSpinDegrees});
            }
            kite.translate({0, 0, Val_Dhil * Dhil_Khech_Divide * dt});
            // Each move is recorded here; otherwise the hover branch would snap the kite back to
            // an older place.
            tempPosition = kite.position();
            Player_Camera::Firki_Dhil = true;
            decay_dhil(t);
            // Runs after the move so the height test sees the new position, and may replace the
            // roll the spin has just given.
            Set_Limit();
        } else {
            Bool_Dhil = false;
            Player_Camera::Firki_Dhil = false;
            // At full length the kite stops but the speed still decays, which lets a later step
            // reach the idle branch.
            decay_dhil(t);
        }
    } else if (Val_Khech > idle) {
        TEMP_Val_Khech = std::max(TEMP_Val_Khech, Val_Khech);
        show_speed_indicator(1);
        if (Player_Camera::distance > kShortestString) {
            // Without the cut button the reel still turns and the speed still decays, but the kite
            // stays where it is.
            if (cam && cam->Cut_button_Press) {
                kite.translate({0, 0, -Val_Khech * Dhil_Khech_Divide * dt});
                if (KitePatch == 0) kite.translate({0, Val_Khech * dt, 0});
                tempPosition = kite.position();
            }
            Player_Camera::Firki_Khech = true;
            decay_khech(t);
            Set_Limit();
        } else {
            Bool_Khech = false;
            Player_Camera::Firki_Khech = false;
            decay_khech(t);
        }
    } else {
        // On a short string the kite drifts out and up: with a pull speed of 10 it climbs 2.7
        // units a second online and 2 offline. Beyond that length it is pinned to tempPosition on
        // each step, which cancels any push from the physics.
        if (Player_Camera::distance < kIdleStringLength) {
            kite.translate(
                {0, Val_Khech * (online ? kIdleClimbOnline : kIdleClimbOffline) * dt, 0});
            kite.translate({0, 0, Val_Dhil * dt});
            tempPosition = kite.position();
        } else {
            kite.set_position(tempPosition);
        }
        show_speed_indicator(2);
        Player_Camera::Firki_Khech = false;
        Player_Camera::Firki_Dhil = false;
    }

    // A jerk keeps carrying the kite for half a second.
    if (KitePatch == 0 && Thumka) {
        // Added on top of the branch above, using the pull speed even when idle: at 10 a jerk
        // carries the kite about 5 units in its half second.
        kite.translate({0, Val_Khech * dt, 0});
        tempPosition = kite.position();
        Set_Limit();
        if (t > reset_TIME + kTapHoldSeconds) Thumka = false;
    }
}

// Edges and ground ---------------------------------------------------------------------------

void FlyingKite::recentre_joystick() {
    const Player_Camera* cam = Player_Camera::instance;
    if (!cam || !cam->M_Joystic) return;
    // Switching the stick off and on puts it back in the middle.
    cam->M_Joystic->set_active(false);
    cam->M_Joystic->set_active(true);
}

void FlyingKite::Set_Limit() {
    const EdgeBands& bands =
        edge_bands(edge_row(online_mode(), pref::OFFLINE_ROOM_JOIN.get(prefs_)));
    // The row decides whose angles count. Without a camera to ask, the limit flag stays as it was.
    Vec3 angles;
    if (bands.kite_angles) {
        angles = transform().euler_angles();
    } else if (const Player_Camera* cam = Player_Camera::instance) {
        angles = cam->transform().euler_angles();
    } else {
        return;
    }
    const auto roll = edge_roll(bands, angles, transform().position().y);
    if (!roll) {
        limit = false;
        return;
    }
    // The roll is forced on every call inside a band, but the stick is recentred only on entering
    // it; otherwise it would be switched off and on each step.
    set_roll(*roll);
    if (!limit) {
        recentre_joystick();
        limit = true;
    }
}

// Touching the ground acts like an edge: the kite is set upright and the stick is ignored until a
// new press, or until Set_Limit finds the kite outside every band.
void FlyingKite::on_collision_enter(const Collision& collision) {
    if (!collision.collider || !collision.game_object().compare_tag("Ground")) return;
    if (Playarea::CHK_GameOver != 0) return;
    set_roll(0);
    if (!limit) {
        recentre_joystick();
        limit = true;
    }
}

// Reset and score ----------------------------------------------------------------------------

void FlyingKite::Reset_Kite() {
    // A patch in progress must end first, or the kite would be pulled out of it.
    if (KitePatch != 0 || guard_holds()) return;
    // While this reads zero, an idle step drifts from the new place and records it, instead of
    // returning to the old tempPosition.
    Player_Camera::distance = 0;
    // Online the kite goes back to the spawn point of its owner's slot; the other play kinds fly
    // from the origin.
    GameObject* spawn = spawn_point_of(world(), owner);
    if (spawn) {
        transform().set_position_and_rotation(spawn->transform().position(),
                                              spawn->transform().rotation());
    } else {
        transform().set_position_and_rotation(Vec3(0), Quat(1, 0, 0, 0));
    }
    if (body_) body_->set_use_gravity(false);
    LFT_Thumka = false;
    RIT_Thumka = false;
    Thumka = false;
    Bool_Dhil = false;
    Bool_Khech = false;
    Val_Dhil = 10;
    Val_Khech = 10;
    TEMP_Val_Dhil = 0;
    TEMP_Val_Khech = 0;
    // Comes after the move, so no speed from the fall carries on from the spawn point.
    velocity_clear();
    if (online_mode() == 1) {
        if (view) view->rpc("ResetDoori", net::RpcTarget::Others);
        // Also releases wait_for_not_dead, which is waiting for this flag.
        isDeath = false;
        IS_Patch_Start_Dhil = false;
        IS_Patch_Start_Khech = false;
        Health = 100;
        IS_KITE_PATCH = 0;
        if (auto* rocking = game_object().get_component_in_children<Rotation_Kite_Loop>(true)) {
            rocking->transform().set_euler_angles({0, -180, 0});
        }
        if (spawn) transform().set_euler_angles(spawn->transform().euler_angles());
    }
}

void FlyingKite::CutScoreAdd(int score) {
    oneTimeScoreAdd = false;
    if (auto* client = world().services().find<net::NetClient>()) {
        // Publishes the score as given; nothing is added to an earlier value here.
        client->set_player_properties(owner, {{"score", score}});
    }
    start_sequence(score_guard());
}

// Keeps oneTimeScoreAdd false for two seconds after a score, then raises it again.
Sequence FlyingKite::score_guard() {
    co_await wait_seconds(kScoreGuardSeconds);
    oneTimeScoreAdd = true;
}

void FlyingKite::WaitforNotDealth() {
    start_sequence(wait_for_not_dead());
}

Sequence FlyingKite::wait_for_not_dead() {
    co_await wait_until([this] { return !isDeath; });
    // The instance is looked up after the wait, since the camera may have gone in the meantime.
    if (Player_Camera::instance) Player_Camera::instance->Delay_PlayerRepan();
}

}  // namespace manja::kite
