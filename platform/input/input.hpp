#pragma once
// Touches, keys and the mouse as the game reads them, plus the virtual joystick.
//
// Backends (the window, the headless driver, tests) feed events at any time on the main thread;
// they are queued and applied when the next frame begins, so the state stays the same for the
// whole frame. Positions are screen pixels with the origin at the bottom left and y up.
//
// A touch shows Began in its first frame, Moved or Stationary after that, and Ended or Canceled
// in exactly one last frame; a touch that began and ended between two frames still shows Began
// in one frame and Ended in the next. Likewise a key pressed and released between two frames is
// down for one frame and goes up in the next.

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/system.hpp"
#include "platform/input/button_states.hpp"
#include "platform/input/key.hpp"
#include "platform/input/tap_counter.hpp"
#include "platform/input/text_entry.hpp"
#include "platform/input/touch.hpp"
#include "platform/input/virtual_joystick.hpp"

namespace manja {

class World;

class Input : public System {
  public:
    static constexpr std::size_t kMaxTouches = 16;
    static constexpr int kMouseButtons = 5;  // left, right, middle and two side buttons

    Input();

    // Adds this input as a system of `world` and provides it and its joystick as services.
    // The world's objects may use them until they are gone: destroy the world first, or detach.
    void attach(World& world);
    void detach(World& world);

    // Backend side ------------------------------------------------------------------------
    void set_screen_size(int width, int height);
    // A window position (origin top-left, y down) in the game's screen pixels.
    Vec2 from_top_left(float x, float y_down) const;

    void touch_begin(TouchId id, float x, float y);
    void touch_move(TouchId id, float x, float y);
    void touch_end(TouchId id, float x, float y);
    void touch_cancel(TouchId id);

    void key_press(Key key);
    void key_release(Key key);

    // Button 0 is the left button; while it is held the mouse is also touch kMouseTouchId,
    // unless that is switched off (for a backend whose platform already reports it as a touch).
    void mouse_press(int button, float x, float y);
    void mouse_release(int button, float x, float y);
    void mouse_move(float x, float y);
    void set_mouse_as_touch(bool on) { mouse_as_touch_ = on; }

    // Focus lost: every held key and button goes up and every touch is canceled.
    void release_all();

    // Text entry for text fields: typed UTF-8 text (the platform's text-input events) and the
    // editing keys, each key repeat included. Shown to the game in the next frame.
    void text_input(std::string_view utf8) { text_entry_.type(utf8); }
    void text_edit(TextEdit edit) { text_entry_.edit(edit); }

    // Game side ---------------------------------------------------------------------------
    int touch_count() const { return static_cast<int>(count_); }
    // Throws std::out_of_range outside 0..touch_count()-1.
    const Touch& touch(int i) const;
    std::span<const Touch> touches() const { return {touches_.data(), count_}; }

    bool key(Key k) const { return keys_.held(key_index(k)); }
    bool key_down(Key k) const { return keys_.went_down(key_index(k)); }
    bool key_up(Key k) const { return keys_.went_up(key_index(k)); }
    // The phone's back key, Escape on the desktop, went down this frame.
    bool back_pressed() const { return key_down(Key::Escape); }

    bool mouse_button(int i) const { return mouse_.held(button_slot(i)); }
    bool mouse_button_down(int i) const { return mouse_.went_down(button_slot(i)); }
    bool mouse_button_up(int i) const { return mouse_.went_up(button_slot(i)); }
    Vec2 mouse_position() const { return mouse_position_; }

    int screen_width() const { return screen_width_; }
    int screen_height() const { return screen_height_; }

    VirtualJoystick& joystick() { return joystick_; }
    const VirtualJoystick& joystick() const { return joystick_; }

    // This frame's typed text and editing keys, in order.
    const TextEntry& text_entry() const { return text_entry_; }
    // This frame's typed text, editing keys left out.
    std::string_view text_entered() const { return text_entry_.text(); }

    // System ------------------------------------------------------------------------------
    void begin_frame(World& world) override;
    void after_fixed_step(World& world) override;

  private:
    struct Event {
        enum class Kind : unsigned char {
            TouchBegin,
            TouchMove,
            TouchEnd,
            TouchCancel,
            KeyPress,
            KeyRelease,
            MousePress,
            MouseRelease,
            MouseMove,
            ReleaseAll
        };
        Kind kind;
        int code;    // key index or mouse button
        TouchId id;  // touch
        Vec2 position;
    };

    // What a touch still owes the game beyond its public fields.
    struct TouchState {
        Vec2 began_at{0, 0};
        bool began_this_frame = false;
        // A touch that began this frame keeps later moves and its end for the next frame.
        bool has_next_position = false;
        Vec2 next_position{0, 0};
        bool ends_next_frame = false;
        bool cancels_next_frame = false;
    };

    static std::size_t button_slot(int i) {
        return i >= 0 && i < kMouseButtons ? static_cast<std::size_t>(i) : kMouseButtons;
    }

    void push(const Event& e) { queue_.push_back(e); }
    void age_touches();
    void apply(const Event& e);
    void defer(const Event& e);
    bool touch_waits(TouchId id) const;
    std::ptrdiff_t find_touch(TouchId id) const;
    bool touch_live(std::size_t i) const;
    void begin_touch(const Event& e);
    void move_touch(const Event& e);
    void end_touch(const Event& e, bool canceled);
    void cancel_at(std::size_t i);
    template <std::size_t N>
    void apply_button(ButtonStates<N>& states, std::array<bool, N>& waits, const Event& e,
                      bool press);
    void apply_release_all();

    // Events fed since the last frame, and those that wait for the next one.
    std::vector<Event> queue_;
    std::vector<Event> carried_;
    std::vector<Event> next_carried_;

    std::array<Touch, kMaxTouches> touches_{};
    std::array<TouchState, kMaxTouches> states_{};
    std::size_t count_ = 0;
    std::array<TouchId, kMaxTouches> waiting_ids_{};
    std::size_t waiting_count_ = 0;
    TapCounter taps_;
    bool warned_full_ = false;
    bool backlog_full_ = false;
    bool warned_backlog_ = false;

    ButtonStates<kKeyCount> keys_;
    std::array<bool, kKeyCount> key_waits_{};
    ButtonStates<kMouseButtons> mouse_;
    std::array<bool, kMouseButtons> mouse_waits_{};
    Vec2 mouse_position_{0, 0};
    bool mouse_as_touch_ = true;
    bool fed_left_held_ = false;  // as the backend reported it, for turning moves into drags

    int screen_width_ = 0;
    int screen_height_ = 0;
    double now_ = 0;

    VirtualJoystick joystick_;
    TextEntry text_entry_;
};

}  // namespace manja
