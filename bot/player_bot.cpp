#include "bot/player_bot.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/play_area/aim_aid.hpp"

namespace manja::bot {

namespace {

constexpr float kStickRadius = 110;
// A fight is won by letting out fast as it ends: a tap every few frames keeps the speed up.
constexpr double kFightTapEvery = 0.15;
// Short of string, let out in quick taps; with nothing in view, slowly.
constexpr double kReachTapEvery = 0.2;
constexpr double kSearchTapEvery = 0.6;
// Close to the ring the kite is pushed on through it for a moment, so its string crosses.
constexpr float kThroughPixels = 18;
constexpr double kThroughSeconds = 0.35;
// A replayed level starts again this long after it ended, once the end panel has been seen.
constexpr double kReplayAfter = 6;
constexpr double kReadPanel = 2;

}  // namespace

const char* result_name(BotResult r) {
    switch (r) {
        case BotResult::Won:
            return "won";
        case BotResult::Lost:
            return "lost";
        case BotResult::Playing:
            break;
    }
    return "playing";
}

PlayerBot::PlayerBot(World& world, Input& input) : world_(world), input_(input) {}

void PlayerBot::restart() {
    report_ = {};
    in_fight_ = false;
    strings_fought_ = 0;
    kite_lost_ = false;
    push_until_ = -1;
    finished_at_ = -1;
}

GameObject* PlayerBot::shown(const char* name) const {
    for (const auto& o : world_.objects()) {
        if (!o->destroy_pending() && o->name() == name && o->active_in_hierarchy()) return o.get();
    }
    return nullptr;
}

bool PlayerBot::press(const char* button) {
    GameObject* o = shown(button);
    auto* b = o ? o->get_component<ui::Button>() : nullptr;
    return b && b->click();
}

void PlayerBot::tap_let_out(double every) {
    if (key_held_) return;  // released first, at the start of this tick
    if (last_tap_ >= 0 && now_ - last_tap_ < every) return;
    input_.key_press(Key::Up);
    key_held_ = true;
    last_tap_ = now_;
}

void PlayerBot::steer(Vec2 direction) {
    const float len = glm::length(direction);
    if (len < 1e-3f) return hold_stick();
    input_.joystick().drag_to(direction * (kStickRadius / len), kStickRadius);
    stick_moved_ = true;
}

void PlayerBot::hold_stick() {
    if (!stick_moved_) return;
    input_.joystick().drag_to({0, 0}, kStickRadius);
    stick_moved_ = false;
}

int PlayerBot::cuts_shown() const {
    GameObject* o = shown("Total_Cut_Value_TXT");
    const auto* t = o ? o->get_component<ui::Text>() : nullptr;
    if (!t) return report_.cuts;
    const std::string& s = t->text();
    int n = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    return r.ec == std::errc() ? n : report_.cuts;
}

bool PlayerBot::time_up() const {
    GameObject* o = shown("Timer_TXT");
    const auto* t = o ? o->get_component<ui::Text>() : nullptr;
    return t && t->text() == "00:00";
}

bool PlayerBot::kite_on_screen(Vec2& at) const {
    GameObject* aim = shown("Aim_Can");
    const auto* aid = aim ? aim->get_component<scenes::AimAid>() : nullptr;
    GameObject* kite = shown("Player_Kite");
    if (!aid || !aid->eye || !kite) return false;
    const auto s = aid->screen();
    const Vec3 p = aid->eye->world_to_screen_point(kite->transform().position(), s.width, s.height);
    at = Vec2(p);
    return p.z > 0;
}

void PlayerBot::watch_fight() {
    // A fight shows its health bar; each string fought glows red (two can cross at once).
    const bool fighting = shown("HealthBar_Obj") != nullptr;
    GameObject* aim = shown("Aim_Can");
    const auto* aid = aim ? aim->get_component<scenes::AimAid>() : nullptr;
    const int fought = fighting ? std::max(aid ? aid->glowing() : 1, 1) : 0;
    if (fought > strings_fought_) report_.patches += fought - strings_fought_;
    strings_fought_ = fought;
    in_fight_ = fighting;
    const int cuts = cuts_shown();
    if (cuts > report_.cuts) report_.cuts = cuts;
    // The player's kite was cut: the respawn countdown or the end panel comes up, with time
    // still on the clock.
    const bool lost = shown("Respawning_Wait_Dialog") || shown("LVL_Failed_Can_QuickMode");
    if (lost && !kite_lost_ && !time_up()) ++report_.losses;
    kite_lost_ = lost;
}

void PlayerBot::aim() {
    GameObject* aim = shown("Aim_Can");
    const auto* aid = aim ? aim->get_component<scenes::AimAid>() : nullptr;
    Vec2 kite;
    if (!aid || !kite_on_screen(kite)) {
        hold_stick();
        return;
    }
    if (now_ < push_until_) return steer(push_);
    if (aid->marker_shown()) {
        const Vec2 to_ring = aid->marker_screen() - kite;
        if (!aid->marker_ready()) {
            hold_stick();
            return tap_let_out(kReachTapEvery);
        }
        if (glm::length(to_ring) < kThroughPixels && stick_moved_) {
            push_until_ = now_ + kThroughSeconds;
            return;
        }
        push_ = to_ring;
        return steer(to_ring);
    }
    // Nothing to aim at in view: turn towards the nearest arrow at the edge.
    for (const ui::RectTransform* arrow : aid->arrows) {
        if (!arrow || !arrow->game_object().active_in_hierarchy() || !aid->canvas) continue;
        const auto s = aid->screen();
        const Vec2 at = arrow->anchored_position * aid->canvas->scale_for(s.width, s.height);
        return steer(at - kite);
    }
    hold_stick();
    tap_let_out(kSearchTapEvery);
}

void PlayerBot::tick(double dt) {
    now_ += dt;
    if (key_held_) {
        input_.key_release(Key::Up);
        key_held_ = false;
    }
    if (finished()) {
        hold_stick();
        if (finished_at_ < 0) finished_at_ = now_;
        // What the end panel offers first: the reward, the rating question.
        if (now_ - finished_at_ > kReadPanel &&
            (press("Reward_Collect_BT") || press("RateUS_Later_BT"))) {
            return;
        }
        if (replay && now_ - finished_at_ > kReplayAfter &&
            (press("Complete_Restart_BT") || press("Failed_Restart_BT"))) {
            restart();
        }
        return;
    }

    // An advert covers everything: a player waits for its close button.
    if (shown("Ad_Overlay_Can")) {
        hold_stick();
        press("Ad_Close_BT");
        return;
    }
    // Dialogs first, as a player closes them.
    if (press("Tutorial_Close_BT") || press("Info_OK_BT") || press("KitePurchase_Close_BT")) {
        return;
    }
    if (world_.scenes().active_scene() != "PlayArea") return;
    watch_fight();
    if (shown("LVL_Complete_Can")) {
        report_.result = BotResult::Won;
        return hold_stick();
    }
    if (shown("LVL_Failed_Can_QuickMode")) {
        report_.result = BotResult::Lost;
        return hold_stick();
    }
    report_.seconds += dt;
    if (in_fight_) {
        hold_stick();
        return tap_let_out(kFightTapEvery);
    }
    if (kite_lost_) return hold_stick();
    aim();
}

}  // namespace manja::bot
