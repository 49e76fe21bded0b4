/*
 * Runs the local player's view: it turns swipes and buttons into calls on the followed kite, keeps
 * camera and kite facing along one line, and refreshes the string, health bar, reel and texts each
 * frame. The preferences choose between two sources. Offline, health and patch state are
 * class-wide values shared with the cut logic; online, they come from the kite itself, and the
 * string drawn here is collapsed. Most work hangs on LookObj, and without it a frame does nothing.
 */
#include "kite/player_camera.hpp"

#include <cmath>
#include <string>

#include "kite/flying_kite.hpp"
#include "kite/kite_prefs.hpp"
#include "kite/rotation_kite.hpp"
#include "kite/string_colours.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/input/virtual_joystick.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "state/match_flags.hpp"
#include "state/pref_keys.hpp"

namespace manja::kite {

using Playarea = state::MatchFlags;

namespace {

constexpr float kTriggerThickness = 0.07f;
constexpr float kReelDegreesPerFrame = 10;
// One unit of string is shown as five metres, and no more than a thousand.
constexpr float kMetresPerUnit = 5;
constexpr int kMostMetres = 1000;
constexpr const char* kMetreSuffix = "<size=40> MTR</size>";

// Called every frame, so it touches the object only when its state really changes.
void set_active_if_changed(GameObject* o, bool on) {
    if (o && o->active_self() != on) o->set_active(on);
}

}  // namespace

void Player_Camera::awake() {
    instance = this;
    Services& s = world().services();
    input_ = s.find<Input>();
    stick_ = s.find<VirtualJoystick>();
    prefs_ = find_prefs(world());
}

void Player_Camera::on_destroy() {
    // Another camera may have taken over the pointer already, and its entry must survive the end
    // of this one.
    if (instance == this) instance = nullptr;
}

void Player_Camera::start() {
    line = &game_object().add_component<render::LineRenderer>();
    line->start_width = string_width;
    line->end_width = string_width;
    line->set_colors({0, 0, 1, 1}, {0, 0, 1, 1});
    // Health and the cut count are class-wide and outlive a scene load, so each start must set
    // them again.
    TotalKite_Cutting = 0;
    Offline_AI_score = 0;
    Kite_LVL_Target = 3;
    Health = 100;
    if (LinePoint1) trigger_ = LinePoint1->game_object().get_component<BoxCollider>();
    // Has to follow the creation of the line, because it returns early without one. It replaces
    // the blue set above with the colour of the chosen reel.
    Check_Selected_Item();
}

// Looked up on each call, so a change of LookObj takes effect at once. Callers must expect null.
FlyingKite* Player_Camera::kite() const {
    return LookObj ? LookObj->game_object().get_component<FlyingKite>() : nullptr;
}

Rotation_Kite* Player_Camera::rotation() const {
    return LookObj ? LookObj->game_object().get_component<Rotation_Kite>() : nullptr;
}

void Player_Camera::show_sparks(bool on) {
    if (!SparkParticle) return;
    set_active_if_changed(SparkParticle, on);
    if (auto* fx = SparkParticle->get_component<render::ParticleEffect>()) {
        if (on) {
            fx->play();
        } else {
            fx->stop();
        }
    }
}

// Buttons ------------------------------------------------------------------------------------

void Player_Camera::BT_DHIL_Button() {
    if (FlyingKite* k = kite()) k->BT_TAP_Dhil();
}

void Player_Camera::BT_KHECH_Button() {
    if (FlyingKite* k = kite()) k->BT_TAP_Khech();
}

void Player_Camera::BT_RESET_Button() {
    if (FlyingKite* k = kite()) k->Reset_Kite();
}

void Player_Camera::EVE_Rotate_Left() {
    if (Rotation_Kite* r = rotation()) r->Rotate_Left();
}

void Player_Camera::EVE_Rotate_Left_STOP() {
    if (Rotation_Kite* r = rotation()) r->Rotate_Left_STOP();
}

void Player_Camera::EVE_Rotate_Right() {
    if (Rotation_Kite* r = rotation()) r->Rotate_Right();
}

void Player_Camera::EVE_Rotate_Right_STOP() {
    if (Rotation_Kite* r = rotation()) r->Rotate_Right_STOP();
}

void Player_Camera::BT_Restart() {
    world().scenes().load("PlayArea");
}

void Player_Camera::BT_Kite_Inc() {
    const int v = pref::Selected_Kite.get(prefs_);
    // Steps through 1 to 15 and wraps: 14 gives 15, and 15 gives 1. The choice is stored before
    // the scene loads again, so the new scene can read it.
    pref::Selected_Kite.set(prefs_, v > 14 ? 1 : v + 1);
    world().scenes().load("PlayArea");
}

void Player_Camera::BT_Reel_Inc() {
    const int v = pref::Selected_Reel.get(prefs_);
    // The same wrap for 1 to 11: 10 gives 11, and 11 gives 1.
    pref::Selected_Reel.set(prefs_, v > 10 ? 1 : v + 1);
    world().scenes().load("PlayArea");
}

void Player_Camera::Check_Selected_Item() {
    if (!line) return;
    const int mode = pref::IND_PAK_MODE_SELECT.get(prefs_);
    // In mode 2 the level number picks the string colour. Otherwise the reel is read from the key
    // that belongs to the selected play mode.
    const int reel = pref::MODE_SELECT.get(prefs_) == 2
                         ? pref::LVL_NO.get(prefs_)
                         : pref::Selected_Reel_MODE(mode).get(prefs_);
    const Vec4 c = line_colour(reel_string_colour(reel));
    line->set_colors(c, c);
}

// Each frame ---------------------------------------------------------------------------------

void Player_Camera::read_swipes() {
    if (!input_) return;
    for (const Touch& touch : input_->touches()) {
        if (touch.phase == TouchPhase::Began) {
            fp = touch.position;
            lp = touch.position;
            // Arms the swipe. The end of the touch acts only while swipe_UP is set and clears it
            // when it fires, so one touch gives at most one tap.
            swipe_UP = true;
            swipe_Left = true;
            swipe_Right = true;
            // A touch that starts on the joystick is no swipe.
            if (stick_ && stick_->went_down_this_frame(VirtualJoystick::JoyPress)) swipe_UP = false;
        } else if (touch.phase == TouchPhase::Ended) {
            lp = touch.position;
            Cut_button_Press = false;
            // Despite its name this is start minus end, so it is negative when y has grown: from
            // 300 to 500 it is -200, which lets the string out if that passes the threshold. The
            // opposite sign pulls. A shorter movement does neither.
            const float rise = fp.y - lp.y;
            if (rise < -kSwipePixels && swipe_UP) {
                swipe_UP = false;
                BT_DHIL_Button();
            } else if (rise > kSwipePixels && swipe_UP) {
                swipe_UP = false;
                Cut_button_Press = true;
                BT_KHECH_Button();
            }
        }
    }
}

// Hides the string by drawing it from its end point to the same point, and shrinks the trigger to
// nothing so that an invisible string has no extent to touch.
void Player_Camera::collapse_string() {
    if (LinePoint1 && LinePoint2) {
        const Vec3 end = LinePoint2->position();
        if (line) line->set_positions(end, end);
        LinePoint1->look_at(end);
    }
    if (trigger_) {
        trigger_->set_center(Vec3(0));
        trigger_->set_size(Vec3(0));
    }
}

void Player_Camera::stretch_string(float length) {
    if (!LinePoint1 || !LinePoint2) return;
    const Vec3 end = LinePoint2->position();
    if (line) line->set_positions(LinePoint1->position(), end);
    LinePoint1->look_at(end);
    if (trigger_) {
        // look_at has just turned the z axis along the string, so the box needs only a shift and a
        // length in z. For length 20 the centre is 9.5 and the box runs from -0.5 to 19.5, half a
        // unit back from the middle of the string.
        trigger_->set_center({0, 0, length * 0.5f - 0.5f});
        trigger_->set_size({kTriggerThickness, kTriggerThickness, length});
    }
}

void Player_Camera::update() {
    if (!LookObj) return;
    const bool online = pref::ONLINE_MODE.get(prefs_) == 1;
    // Online the string ends are handed over by the player object, whose string view sizes
    // that string's trigger; this view only ever collapses a trigger of its own.
    if (!online && LinePoint1 &&
        (!trigger_ || &trigger_->game_object() != &LinePoint1->game_object())) {
        trigger_ = LinePoint1->game_object().get_component<BoxCollider>();
    }
    FlyingKite* k = kite();

    read_swipes();

    // The health bar shows during a patch.
    if (!online) {
        set_active_if_changed(HealthBar_Obj, FlyingKite::KitePatch == 1);
        if (HealthFillBar) HealthFillBar->fill_amount = Health / 100;
    } else if (k) {
        set_active_if_changed(HealthBar_Obj, k->IS_KITE_PATCH == 1);
        if (HealthFillBar) HealthFillBar->fill_amount = k->Health / 100;
        // The offline cut logic alone switches the sparks on in a fight, so online they are held
        // off every frame.
        show_sparks(false);
    }

    const bool game_over = Playarea::CHK_GameOver == 1;
    // The test further down is the exact opposite of this one, so before the online step at the
    // end each frame either collapses the string or stretches it.
    if (Health <= 0 || game_over) collapse_string();

    // Taken before the stretch below, which uses these two points for the trigger's length.
    if (LinePoint1) startPos = LinePoint1->position();
    if (LinePoint2) endPos = LinePoint2->position();

    if (Firki_Obj && !game_over && Playarea::CHK_ShowResult != 1) {
        if (Firki_Dhil) {
            Firki_Obj->transform().rotate({-kReelDegreesPerFrame, 0, 0});
        } else if (Firki_Khech) {
            Firki_Obj->transform().rotate({kReelDegreesPerFrame, 0, 0});
        }
    }

    // Face the kite, and turn the kite to face away, keeping its roll.
    const Vec3 kite_at = LookObj->position();
    transform().look_at(kite_at);
    // Built from the same direction the camera now looks along, so the kite takes over that pitch
    // and yaw. The roll is read back from the kite, since overwriting it would wipe out its
    // steering every frame.
    const Vec3 facing = quat_to_euler(look_rotation(kite_at - transform().position()));
    LookObj->set_euler_angles({facing.x, facing.y, LookObj->euler_angles().z});

    if (Health > 0 && !game_over) stretch_string(glm::distance(startPos, endPos));

    // The offline cut decision reads this value too: the player can win only below 300 units,
    // which is 1500 after its factor of five. The shown text stops at 1000, so it cannot tell that
    // limit.
    if (LinePoint1 && LinePoint2)
        distance = glm::distance(LinePoint1->position(), LinePoint2->position());

    update_texts();

    // Online the local player object's string view draws this string instead.
    if (online) collapse_string();
}

// The texts are rebuilt only when their rounded value differs from the one last shown, which
// spares string work on most frames. Code that writes one of these texts elsewhere would not be
// corrected until the value changes.
void Player_Camera::update_texts() {
    const bool online = pref::ONLINE_MODE.get(prefs_) == 1;
    if (Distance_TXT) {
        const float metres = distance * kMetresPerUnit;
        const FlyingKite* k = kite();
        const bool alive = online ? (k && !k->isDeath) : Playarea::CHK_GameOver != 1;
        // -1 means leave the text alone. A dead kite therefore keeps its last length on screen,
        // unless the string is beyond the cap, which is tested first. A living kite at 12.5 units
        // shows 63, and one at 250 units shows 1000.
        int shown = -1;
        if (metres > kMostMetres) {
            shown = kMostMetres;
        } else if (alive) {
            shown = static_cast<int>(std::lround(metres));
        }
        if (shown >= 0 && shown != shown_length_) {
            shown_length_ = shown;
            Distance_TXT->set_text(std::to_string(shown) + kMetreSuffix);
        }
    }
    const int up = static_cast<int>(std::lround(FlyingKite::TEMP_Val_Dhil));
    if (SwipeUP_Speed_TXT && up != shown_up_) {
        shown_up_ = up;
        SwipeUP_Speed_TXT->set_text(std::to_string(up));
    }
    const int down = static_cast<int>(std::lround(FlyingKite::TEMP_Val_Khech));
    if (SwipeDown_Speed_TXT && down != shown_down_) {
        shown_down_ = down;
        SwipeDown_Speed_TXT->set_text(std::to_string(down));
    }
    if (Total_Cut_Value_TXT) {
        // Mode 1 has no target and shows the bare count, such as 2; any other mode adds the
        // target, such as 2/3. The mode is part of the comparison because it changes the text even
        // when both numbers stay the same.
        const int mode = pref::MODE_SELECT.get(prefs_) == 1 ? 1 : 2;
        if (TotalKite_Cutting != shown_cuts_ || Kite_LVL_Target != shown_target_ ||
            mode != shown_cut_mode_) {
            shown_cuts_ = TotalKite_Cutting;
            shown_target_ = Kite_LVL_Target;
            shown_cut_mode_ = mode;
            std::string text = std::to_string(TotalKite_Cutting);
            if (mode != 1) text += "/" + std::to_string(Kite_LVL_Target);
            Total_Cut_Value_TXT->set_text(std::move(text));
        }
    }
}

}  // namespace manja::kite
