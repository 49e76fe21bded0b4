/*
 * Turns queued commands and this frame's touches into button states, a knob offset and a steering
 * angle. Drivers append to queued_; begin_frame applies what was carried over, then what is
 * queued, then the touches, and last writes the angle to the indicator. Drags and fingers share
 * apply_drag, which leaves at most one move button held. Presses are also marked in step_down_,
 * which outlasts the frame until after_fixed_step clears it. Recentring and setting the indicator
 * bypass the queue.
 */
#include "platform/input/virtual_joystick.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace manja {
namespace {

// Sector k covers k * 45 degrees +- 22.5, counter-clockwise from up.
constexpr std::array<VirtualJoystick::Button, 8> kSectorButtons = {
    VirtualJoystick::MoveUp,    VirtualJoystick::MoveTopLeft,
    VirtualJoystick::MoveLeft,  VirtualJoystick::MoveBottomLeft,
    VirtualJoystick::MoveDown,  VirtualJoystick::MoveBottomRight,
    VirtualJoystick::MoveRight, VirtualJoystick::MoveTopRight,
};

// Relies on the enum listing the eight move buttons before JoyPress, as the loops up to JoyPress
// do.
constexpr bool is_move(VirtualJoystick::Button b) {
    return b < VirtualJoystick::JoyPress;
}

// Room for far more commands than a frame sees, so queueing never allocates in play.
constexpr std::size_t kQueueCapacity = 64;

}  // namespace

VirtualJoystick::VirtualJoystick() {
    queued_.reserve(kQueueCapacity);
    carried_.reserve(kQueueCapacity);
    next_carried_.reserve(kQueueCapacity);
}

std::optional<VirtualJoystick::Button> VirtualJoystick::button_from_name(std::string_view name) {
    for (std::size_t i = 0; i < kButtonNames.size(); ++i) {
        if (kButtonNames[i] == name) return static_cast<Button>(i);
    }
    return std::nullopt;
}

std::optional<VirtualJoystick::Button> VirtualJoystick::lookup(std::string_view name) const {
    auto b = button_from_name(name);
    if (!b && warned_.find(name) == warned_.end()) {
        warned_.emplace(name);
        log::warning("virtual joystick has no button \"" + std::string(name) + "\"");
    }
    return b;
}

bool VirtualJoystick::held(std::string_view name) const {
    const auto b = lookup(name);
    return b && held(*b);
}

bool VirtualJoystick::went_down_this_frame(std::string_view name) const {
    const auto b = lookup(name);
    return b && went_down_this_frame(*b);
}

bool VirtualJoystick::went_down_this_step(std::string_view name) const {
    const auto b = lookup(name);
    return b && went_down_this_step(*b);
}

bool VirtualJoystick::any_move_held() const {
    for (std::size_t i = 0; i < JoyPress; ++i) {
        if (buttons_.held(i)) return true;
    }
    return false;
}

void VirtualJoystick::press(std::string_view name) {
    if (const auto b = lookup(name)) queue({Command::Kind::Press, *b, {0, 0}, 0});
}

void VirtualJoystick::release(std::string_view name) {
    if (const auto b = lookup(name)) queue({Command::Kind::Release, *b, {0, 0}, 0});
}

void VirtualJoystick::set_angle(float degrees) {
    queue({Command::Kind::Angle, ButtonCount, {0, 0}, degrees});
}

void VirtualJoystick::drag_to(Vec2 offset, float radius) {
    queue({Command::Kind::Drag, ButtonCount, offset, radius});
}

void VirtualJoystick::recentre() {
    const auto moves = [](const Command& c) {
        // Angle and Drag carry ButtonCount as their button, so they are matched by kind; queued
        // JoyPress commands stay.
        return c.kind == Command::Kind::Angle || c.kind == Command::Kind::Drag || is_move(c.button);
    };
    std::erase_if(queued_, moves);
    std::erase_if(carried_, moves);
    release_moves();
    knob_ = Vec2(0, 0);
    angle_ = 0;
    write_indicator();
}

void VirtualJoystick::set_indicator(GameObject* indicator) {
    indicator_ = indicator;
    write_indicator();
}

void VirtualJoystick::set_touch_area(Vec2 centre, float radius) {
    // A radius of zero or less turns the area off, and a finger holding the stick is then let go
    // at the next begin_frame.
    has_area_ = radius > 0;
    area_centre_ = centre;
    area_radius_ = radius;
}

void VirtualJoystick::clear_touch_area() {
    has_area_ = false;
}

void VirtualJoystick::begin_frame(std::span<const Touch> touches) {
    buttons_.new_frame();
    waiting_.fill(false);
    // Carried commands are older, so they go first to keep each button's order.
    for (const Command& c : carried_) apply(c);
    for (const Command& c : queued_) apply(c);
    carried_.clear();
    queued_.clear();
    if (backlog_full_) {
        // Presses arrive faster than frames can show them: let go rather than fall behind.
        if (!warned_backlog_) log::warning("virtual joystick backlog full; releasing the stick");
        warned_backlog_ = true;
        backlog_full_ = false;
        next_carried_.clear();
        for (std::size_t i = 0; i < ButtonCount; ++i) set_held(static_cast<Button>(i), false);
        finger_.reset();
        knob_ = Vec2(0, 0);
    }
    carried_.swap(next_carried_);
    // Touches come after the commands, so a moving finger overrides a drag queued for the same
    // frame.
    follow_touches(touches);
    write_indicator();
}

void VirtualJoystick::after_fixed_step() {
    // Cleared here and not in begin_frame, so a press in a frame without a physics step is still
    // seen by the next step.
    step_down_.fill(false);
}

void VirtualJoystick::apply(const Command& c) {
    switch (c.kind) {
        case Command::Kind::Angle:
            angle_ = wrap_degrees(c.value);
            return;
        case Command::Kind::Drag:
            apply_drag(c.offset, c.value);
            return;
        case Command::Kind::Press:
        case Command::Kind::Release:
            break;
    }
    // Later commands of a button keep their order behind one that waits.
    ButtonChange r = ButtonChange::Deferred;
    // Once one command of a button is deferred, its later ones wait too: a release that waits
    // holds back the press queued after it.
    if (!waiting_[c.button]) {
        r = c.kind == Command::Kind::Press ? buttons_.press(c.button) : buttons_.release(c.button);
    }
    if (r == ButtonChange::Deferred) {
        waiting_[c.button] = true;
        if (next_carried_.size() == kQueueCapacity) {
            backlog_full_ = true;
            return;
        }
        next_carried_.push_back(c);
    } else if (r == ButtonChange::Applied && c.kind == Command::Kind::Press) {
        step_down_[c.button] = true;
    }
}

void VirtualJoystick::apply_drag(Vec2 offset, float radius) {
    const float length = glm::length(offset);
    // Beyond the radius the knob is scaled back to the rim: offset (30, 40) with radius 25 has
    // length 50 and gives (15, 20).
    knob_ = radius > 0 && length > radius ? offset * (radius / length) : offset;
    std::optional<Button> sector;
    // With radius 100, an offset of 10 pixels selects no sector and leaves angle_ as it was. The
    // first test keeps a zero offset out whatever the radius.
    if (length > 0 && length > kDeadZone * std::max(radius, 0.0f)) {
        angle_ = wrap_degrees(glm::degrees(std::atan2(-offset.x, offset.y)));
        // Adding half a sector centres each one on its direction: 90 gives 112.5 / 45, floor 2,
        // MoveLeft; 350 gives 372.5 / 45, floor 8, wrapped to 0, MoveUp.
        const auto k = static_cast<std::size_t>(std::floor((angle_ + 22.5f) / 45.0f)) % 8;
        sector = kSectorButtons[k];
    }
    for (std::size_t i = 0; i < JoyPress; ++i) {
        const auto b = static_cast<Button>(i);
        // An empty sector equals no button, so the dead zone releases all eight.
        set_held(b, sector == b);
    }
}

void VirtualJoystick::set_held(Button b, bool held) {
    if (buttons_.force(b, held)) step_down_[b] = true;
}

void VirtualJoystick::release_moves() {
    for (std::size_t i = 0; i < JoyPress; ++i) set_held(static_cast<Button>(i), false);
}

void VirtualJoystick::follow_touches(std::span<const Touch> touches) {
    if (finger_) {
        const auto it = std::find_if(touches.begin(), touches.end(),
                                     [&](const Touch& t) { return t.id == *finger_; });
        // A finger missing from the list counts as lifted.
        const bool lifted = it == touches.end() || it->phase == TouchPhase::Ended ||
                            it->phase == TouchPhase::Canceled;
        if (lifted || !has_area_) {
            finger_.reset();
            set_held(JoyPress, false);
            release_moves();
            // angle_ is left alone, so the indicator keeps the last direction after the finger
            // lifts.
            knob_ = Vec2(0, 0);
        } else if (it->phase == TouchPhase::Moved) {
            apply_drag(it->position - area_centre_, area_radius_);
        }
    }
    // While one finger holds the stick, others are ignored; a release just above frees it for a
    // touch that begins in this same frame.
    if (finger_ || !has_area_) return;
    for (const Touch& t : touches) {
        if (t.phase != TouchPhase::Began) continue;
        const Vec2 offset = t.position - area_centre_;
        if (glm::dot(offset, offset) > area_radius_ * area_radius_) continue;
        finger_ = t.id;
        set_held(JoyPress, true);
        apply_drag(offset, area_radius_);
        return;
    }
}

void VirtualJoystick::write_indicator() {
    if (!indicator_) return;
    Transform& t = indicator_->transform();
    Vec3 e = t.local_euler_angles();
    e.z = angle_;
    t.set_local_euler_angles(e);
}

}  // namespace manja
