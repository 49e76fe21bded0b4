/*
 * Flies a computer opponent's kite. A looping sequence only raises and lowers flags for random
 * spans of time; the physics step reads those flags, moves and spins the kite, and stretches the
 * string and its trigger between the two line points. Once KiteCut is set the string collapses and
 * the kite drifts off. It leaves either by passing the distance limit or, in the offline room,
 * after a delay; `leaving_` makes sure only one of these asks the spawner for a replacement.
 */
#include "kite/ai_flying_kite.hpp"

#include "kite/character_animation.hpp"
#include "kite/kite_cut_detection.hpp"
#include "kite/kite_prefs.hpp"
#include "kite/kite_spawner.hpp"
#include "kite/offline_room_opponent.hpp"
#include "kite/string_colours.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/line_renderer.hpp"
#include "state/match_flags.hpp"
#include "state/pref_keys.hpp"

namespace manja::kite {

using Playarea = state::MatchFlags;

namespace {

constexpr float kTriggerThickness = 0.1f;
// Turned per physics step, not per second: 60 steps make a full turn.
constexpr float kSpinDegrees = 6;
// An idle computer kite drifts away until its string is this long.
constexpr float kIdleStringLength = 70;
constexpr float kShortestString = 6;
constexpr int kStringColours = 11;

}  // namespace

void AI_FlyingKite::awake() {
    body_ = get_component<Rigidbody>();
    prefs_ = find_prefs(world());
    if (live_.capacity() == 0) live_.reserve(16);
    // Entered here and taken out in on_destroy, so the list holds no pointer to a destroyed kite.
    live_.push_back(this);
}

// False as soon as the kite is cut or on its way out, although the object may exist for a while
// longer, and also while the string has no length or lacks an end point.
bool AI_FlyingKite::string_fightable() const {
    return !KiteCut && !leaving_ && !destroy_pending() && !game_object().destroy_pending() &&
           distance > 0 && LinePoint1 && LinePoint2;
}

void AI_FlyingKite::on_destroy() {
    std::erase(live_, this);
    // A detector on a string placed elsewhere must not keep a kite that is gone.
    for (auto* detector : world().find_objects_of_type<kite_cut_detection>(true)) {
        if (detector->AI_Kite == this) detector->AI_Kite = nullptr;
    }
}

bool AI_FlyingKite::in_offline_room() const {
    return pref::OFFLINE_ROOM_JOIN.get(prefs_) == 1;
}

bool AI_FlyingKite::room_roll() const {
    return in_offline_room() && Offline_Room_AI;
}

int AI_FlyingKite::draw(int from, int to) {
    // The upper bound is raised by one so that `to` itself can be drawn: draw(8, 9) gives 8 or 9,
    // and draw(0, size - 1) covers a whole list.
    return world().random().range(from, to + 1);
}

// A computer kite flies in the frame its spawner set it in: rolls, its height and how far it has
// gone are taken there, so a spawner turned across the sky turns the whole flight with it. With
// an unturned spawner this frame is the world's.
void AI_FlyingKite::roll_to(float roll) {
    // Sets the angles outright, so whatever spin has built up over earlier steps is discarded,
    // along with pitch and yaw.
    transform().set_local_euler_angles({0, 0, roll});
}

// Drops the body's motion by making it kinematic for a moment. The body ends non-kinematic
// whatever it was before.
void AI_FlyingKite::velocity_clear() {
    if (!body_) return;
    body_->set_is_kinematic(true);
    body_->set_is_kinematic(false);
}

void AI_FlyingKite::BT_LeftThumka() {
    velocity_clear();
    // The two flags are kept exclusive; the turning itself happens in fixed_update.
    LFT_Thumka = true;
    RIT_Thumka = false;
}

void AI_FlyingKite::BT_RightThumka() {
    velocity_clear();
    LFT_Thumka = false;
    RIT_Thumka = true;
}

void AI_FlyingKite::BT_Sthir() {
    velocity_clear();
    LFT_Thumka = false;
    RIT_Thumka = false;
}

void AI_FlyingKite::Reset_Kite() {
    if (body_) body_->set_is_kinematic(true);
    // This is the world origin, not the spawner's frame. The body is kinematic during the jump and
    // released afterwards.
    transform().set_position_and_rotation(Vec3(0), Quat(1, 0, 0, 0));
    if (body_) body_->set_is_kinematic(false);
    LFT_Thumka = false;
    RIT_Thumka = false;
}

// Needs the line renderer, so start adds that first; without it no colour is set. A colour number
// is drawn even when the offline room's choice then replaces it.
void AI_FlyingKite::Check_Selected_Item() {
    // The offline room's manager picks the opponent's string; without it the colour is drawn.
    int number = draw(1, kStringColours);
    if (in_offline_room() && OfflineRoomOpponent::current) {
        number = OfflineRoomOpponent::current->AI_Dori_INDEX;
    }
    if (!line) return;
    const Vec4 c = line_colour(computer_string_colour(number));
    line->set_colors(c, c);
}

void AI_FlyingKite::start() {
    tempPosition = transform().position();
    line = &game_object().add_component<render::LineRenderer>();
    line->start_width = string_width;
    line->end_width = string_width;
    line->set_colors({1, 0, 0, 1}, {1, 0, 0, 1});
    if (LinePoint1) trigger_ = LinePoint1->game_object().get_component<BoxCollider>();

    // The kite spins from the outset, through the first wait of first_phases.
    LFT_Thumka = true;
    KiteCut = false;
    start_sequence(phases());

    Check_Selected_Item();

    AI_Character = nullptr;
    if (!ALL_Character_Obj.empty()) {
        // The offline room always takes the first character; elsewhere any in the list may be
        // drawn.
        const int pick =
            in_offline_room() ? 0 : draw(0, static_cast<int>(ALL_Character_Obj.size()) - 1);
        AI_Character = ALL_Character_Obj[static_cast<std::size_t>(pick)];
    }
    if (in_offline_room() && AI_Firki_Obj) AI_Firki_Obj->set_active(true);
    if (AI_Character) {
        AI_Character->set_active(true);
        if (auto* anim = AI_Character->get_component<CharacterAnimation>()) {
            anim->play("holding_firki");
        }
        // Decides what the character does once the kite is cut: 0 dances, 1 stands idle.
        CH_ID = draw(0, 1);
    }

    // Zero lets the kite steer itself; any other value suspends its spin and most of its own
    // movement.
    AI_Patch = 0;
    Val_Dhil = static_cast<float>(draw(8, 9));
    Val_Khech = static_cast<float>(draw(8, 9));

    // The first level of mode 2 gets a fixed 11, below the 17 to 29 drawn everywhere else.
    if (pref::MODE_SELECT.get(prefs_) == 2 && pref::LVL_NO.get(prefs_) == 1) {
        AI_DhilKhech_Speed = 11;
        log::info("LVL - 1... LVL MODE");
    } else {
        AI_DhilKhech_Speed = static_cast<float>(draw(17, 29));
    }
}

// Behaviour ----------------------------------------------------------------------------------

Sequence AI_FlyingKite::phases() {
    // Each half is awaited to its end before the other starts, so the two never set flags at the
    // same time.
    while (true) {
        co_await first_phases();
        co_await second_phases();
    }
}

// Each block sets the flags and the wait after it is how long they hold. The order is spin, idle,
// let out with spin, idle, pull in, idle, let out with spin. Letting out is ended before pulling
// in begins, because fly looks at Bool_Dhil first. fly may also lower either flag early at a
// length limit, and the kite then idles for the rest of the span.
Sequence AI_FlyingKite::first_phases() {
    co_await wait_seconds(draw(3, 5));

    LFT_Thumka = false;
    RIT_Thumka = false;
    roll_to(0);
    co_await wait_seconds(draw(3, 6));

    RIT_Thumka = true;
    Bool_Dhil = true;
    co_await wait_seconds(draw(3, 6));

    LFT_Thumka = false;
    RIT_Thumka = false;
    Bool_Dhil = false;
    roll_to(0);
    co_await wait_seconds(draw(3, 7));

    velocity_clear();
    roll_to(0);
    // Replaces the level roll just set, so room opponents pull in tilted while others pull in
    // upright.
    if (room_roll()) roll_to(70);
    Bool_Khech = true;
    co_await wait_seconds(draw(3, 4));

    Bool_Khech = false;
    co_await wait_seconds(draw(3, 6));

    RIT_Thumka = true;
    Bool_Dhil = true;
    co_await wait_seconds(draw(3, 6));

    Bool_Dhil = false;
    roll_to(0);
}

// Differs from the first half in pulling in upside down, at a roll of 180, and in tilting the idle
// span that follows by -70 for room opponents. It ends upright with Bool_Dhil lowered, but
// RIT_Thumka stays up into the next first half.
Sequence AI_FlyingKite::second_phases() {
    co_await wait_seconds(draw(3, 5));

    velocity_clear();
    roll_to(180);
    Bool_Khech = true;
    co_await wait_seconds(draw(3, 6));

    Bool_Khech = false;
    roll_to(0);
    if (room_roll()) roll_to(-70);
    co_await wait_seconds(draw(3, 6));

    RIT_Thumka = true;
    Bool_Dhil = true;
    co_await wait_seconds(draw(3, 6));

    Bool_Dhil = false;
    roll_to(0);
}

// The physics step ---------------------------------------------------------------------------

Kite_Spawner* AI_FlyingKite::spawner() const {
    return Re_Generate_POS ? Re_Generate_POS->get_component<Kite_Spawner>() : nullptr;
}

// Asks for the successor before destroying anything. The parent goes if there is one, taking the
// whole kite with it. Without a spawner the kite is removed and not replaced. Callers set
// `leaving_` first, which keeps this to one call per kite.
void AI_FlyingKite::replace_and_remove(bool offline_room) {
    if (Kite_Spawner* s = spawner()) {
        if (offline_room) {
            s->Re_instantiate_Kite_Offline_Room();
        } else {
            s->Re_instantiate_Kite();
        }
    }
    Transform* parent = transform().parent();
    world().destroy(parent ? parent->game_object() : game_object());
}

void AI_FlyingKite::stretch_string() {
    if (!LinePoint1 || !LinePoint2) return;
    const Vec3 hand = LinePoint1->position();
    const Vec3 end = LinePoint2->position();
    if (line) line->set_positions(hand, end);
    // Turns the near end towards the kite so that the trigger, which is long in z, lies along the
    // string.
    LinePoint1->look_at(end);
    if (trigger_) {
        // Stretched over the length of the previous step, then measured anew.
        trigger_->set_center({0, 0, distance * 0.5f - 0.5f});
        // For a length of 20 the centre is at 9.5 and the box runs from -0.5 to 19.5.
        trigger_->set_size({kTriggerThickness, kTriggerThickness, distance});
    }
    distance = glm::distance(hand, end);
}

// Draws the line with both ends at the kite and shrinks the trigger to nothing, so a cut string is
// neither seen nor touched. `distance` keeps its last value.
void AI_FlyingKite::collapse_string() {
    if (!LinePoint1 || !LinePoint2) return;
    const Vec3 end = LinePoint2->position();
    if (line) line->set_positions(end, end);
    LinePoint1->look_at(end);
    if (trigger_) {
        trigger_->set_center(Vec3(0));
        trigger_->set_size(Vec3(0));
    }
}

// Runs on every step after the cut, so what it does must bear repeating; only the respawn needs a
// guard.
void AI_FlyingKite::fly_cut(float dt) {
    collapse_string();
    LFT_Thumka = true;
    RIT_Thumka = false;
    // Three times the letting-out speed: a Val_Dhil of 8 carries the kite 24 units a second,
    // towards the z limit that fixed_update checks.
    transform().translate({0, 0, Val_Dhil * 3 * dt});
    tempPosition = transform().position();
    if (body_) body_->set_use_gravity(true);
    if (AI_Character) {
        if (auto* anim = AI_Character->get_component<CharacterAnimation>()) {
            anim->play(CH_ID != 0 ? "idle_standing" : "dancing");
        }
        if (AI_Firki_Obj && AI_Firki_Obj->active_self()) AI_Firki_Obj->set_active(false);
    }
    if (in_offline_room() && AI_Respawn) {
        // Lowered before the sequence starts, otherwise every further step would start another
        // one.
        AI_Respawn = false;
        start_sequence(offline_respawn());
    }
}

void AI_FlyingKite::fly(float dt) {
    Transform& t = transform();
    // Comes first because the branches below compare the length it has just measured.
    stretch_string();
    const bool patch = AI_Patch != 0;
    // Letting out wins over pulling in, and idling is what remains when neither flag is up. Every
    // branch that moves the kite records tempPosition, which the last branch relies on.
    if (Bool_Dhil) {
        if (distance < distance_Limit) {
            if (!patch) t.translate({0, 0, Val_Dhil * dt});
            tempPosition = t.position();
        } else {
            Bool_Dhil = false;
        }
    } else if (Bool_Khech) {
        if (distance <= kShortestString) {
            Bool_Khech = false;
        } else {
            if (!patch) {
                // Pulling in is twice as fast beyond half the limit: with a limit of 100 and
                // Val_Khech of 8, 16 units a second above a length of 50 and 8 below it.
                const float back = distance > distance_Limit * 0.5f ? 2.0f : 1.0f;
                t.translate({0, 0, -Val_Khech * back * dt});
                t.translate({0, Val_Khech * dt, 0});
            }
            tempPosition = t.position();
            const float height = t.local_position().y;
            // Within one unit of the spawner's height the kite is stopped and set upright, keeping
            // only its pitch.
            if (height >= -1 && height <= 1) {
                velocity_clear();
                t.set_local_euler_angles({t.local_euler_angles().x, 0, 0});
            }
        }
    } else if (distance < kIdleStringLength) {
        if (!patch) t.translate({0, Val_Khech * 0.5f * dt, 0});
        t.translate({0, 0, Val_Dhil * dt});
        tempPosition = t.position();
    } else {
        LFT_Thumka = false;
        RIT_Thumka = false;
        // Pins the idle kite to the last recorded place on every step, so the body's own motion
        // cannot carry it away.
        t.set_position(tempPosition);
    }
}

void AI_FlyingKite::fixed_update() {
    const auto dt = static_cast<float>(world().fixed_delta_time());
    // Flown or fallen out of the match: a new kite takes this one's place. The step goes on
    // until the removal takes effect, but the replacement is asked for once.
    if (!leaving_ && transform().local_position().z > kGoneZ) {
        leaving_ = true;
        if (AI_Character) world().destroy(*AI_Character);
        replace_and_remove(false);
    }
    if (Playarea::CHK_PauseALERT_OPEN != 0) return;
    if (KiteCut) {
        fly_cut(dt);
    } else {
        fly(dt);
    }
    // Spin is applied after the movement, and left wins if both flags are up. It does not scale
    // with dt, so its speed follows the physics rate.
    if (AI_Patch == 0) {
        if (LFT_Thumka) {
            transform().rotate({0, 0, kSpinDegrees});
        } else if (RIT_Thumka) {
            transform().rotate({0, 0, -kSpinDegrees});
        }
    }
}

Sequence AI_FlyingKite::offline_respawn() {
    co_await wait_seconds(4);
    // The kite may have passed the z limit during the wait, and fixed_update has then already
    // asked for its replacement.
    if (leaving_) co_return;
    leaving_ = true;
    if (AI_Character && !AI_Character->destroy_pending()) {
        world().destroy(*AI_Character);
        replace_and_remove(true);
    } else {
        // With no character left the kite is removed without asking for a successor.
        Transform* parent = transform().parent();
        world().destroy(parent ? parent->game_object() : game_object());
    }
}

}  // namespace manja::kite
