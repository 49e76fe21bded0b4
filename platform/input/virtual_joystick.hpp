#pragma once
// The on-screen steering stick, read by button name like the joystick package the game was
// written for: eight move buttons, one per 45-degree sector of the knob's direction, "JoyPress"
// while a finger is on the stick, and the steering angle of its indicator.
//
// Angles are roll degrees in 0..360: 0 = up, growing counter-clockwise as the player sees it
// (90 = left, 180 = down, 270 = right), the convention of the engine's Euler Z angle.
//
// Commands (press, release, set_angle, drag_to) are queued and take effect at the start of the
// next frame, so the state is the same for everything that runs in a frame. The Input owns the
// joystick and drives it; find it as a service.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/input/button_states.hpp"
#include "platform/input/touch.hpp"

namespace manja {

class GameObject;

class VirtualJoystick {
  public:
    // Button indices; the names the game reads are in kButtonNames.
    enum Button : std::size_t {
        MoveUp,
        MoveDown,
        MoveLeft,
        MoveRight,
        MoveTopLeft,
        MoveTopRight,
        MoveBottomLeft,
        MoveBottomRight,
        JoyPress,
        ButtonCount
    };
    static constexpr std::array<std::string_view, ButtonCount> kButtonNames = {
        "moveUp",       "moveDown",       "moveLeft",        "moveRight", "moveTopLeft",
        "moveTopRight", "moveBottomLeft", "moveBottomRight", "JoyPress",
    };
    // Within this share of the radius around the centre no move button is held.
    static constexpr float kDeadZone = 0.2f;

    VirtualJoystick();

    static std::optional<Button> button_from_name(std::string_view name);

    // Game side. Unknown names read false and are reported once each.
    bool held(std::string_view name) const;
    bool went_down_this_frame(std::string_view name) const;
    // True during the first physics step that runs after the press, which may come a frame
    // later when a frame runs no step. Outside a step: a press still waiting for its step.
    bool went_down_this_step(std::string_view name) const;
    bool held(Button b) const { return buttons_.held(b); }
    bool went_down_this_frame(Button b) const { return buttons_.went_down(b); }
    bool went_down_this_step(Button b) const { return b < ButtonCount && step_down_[b]; }
    bool any_move_held() const;

    float angle() const { return angle_; }
    // Knob position from the centre, in pixels, never beyond the last radius.
    Vec2 knob_offset() const { return knob_; }

    // Driver side (queued).
    void press(std::string_view name);
    void release(std::string_view name);
    void set_angle(float degrees);
    // The knob dragged to `offset` pixels from the centre of a stick of `radius` pixels.
    void drag_to(Vec2 offset, float radius);

    // At once: releases every move button and puts the knob back at the centre, as switching the
    // stick off and on does. Queued moves from before are dropped; a finger on the stick keeps
    // steering when it moves again.
    void recentre();

    // The indicator object receives the angle as its local roll every frame. Not owned; clear
    // it before the object goes (JoystickIndicator does both).
    void set_indicator(GameObject* indicator);
    GameObject* indicator() const { return indicator_; }

    // Where the stick is on screen (pixels, y up). A finger that goes down inside grabs it:
    // "JoyPress" goes down in the same frame as the touch begins, and the knob follows the
    // finger until it lifts.
    void set_touch_area(Vec2 centre, float radius);
    void clear_touch_area();

    // Frame hooks, called by the Input with this frame's touches.
    void begin_frame(std::span<const Touch> touches);
    void after_fixed_step();

  private:
    struct Command {
        enum class Kind : unsigned char { Press, Release, Angle, Drag };
        Kind kind;
        Button button;
        Vec2 offset;
        float value;
    };

    std::optional<Button> lookup(std::string_view name) const;
    void queue(const Command& c) { queued_.push_back(c); }
    void apply(const Command& c);
    void apply_drag(Vec2 offset, float radius);
    void set_held(Button b, bool held);
    void release_moves();
    void follow_touches(std::span<const Touch> touches);
    void write_indicator();

    ButtonStates<ButtonCount> buttons_;
    std::array<bool, ButtonCount> step_down_{};
    std::array<bool, ButtonCount> waiting_{};  // a command of this button waits for next frame
    float angle_ = 0;
    Vec2 knob_{0, 0};

    std::vector<Command> queued_;
    std::vector<Command> carried_;  // waited from the previous frame
    std::vector<Command> next_carried_;
    bool backlog_full_ = false;
    bool warned_backlog_ = false;

    GameObject* indicator_ = nullptr;

    bool has_area_ = false;
    Vec2 area_centre_{0, 0};
    float area_radius_ = 0;
    std::optional<TouchId> finger_;

    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace manja
