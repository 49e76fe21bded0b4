/*
 * Collects touch, key and mouse events in queue_ as they arrive and turns them into a state that
 * holds for one frame. begin_frame clears the edges and ages the touches, then applies the events
 * carried over from the last frame before the new ones. A change that would hide another one of
 * the same frame goes through defer into next_carried_, and later events of that finger or button
 * follow it. The rest of a short touch is kept in TouchState, which age_touches plays out one
 * frame later. The joystick gets the touches once all events are applied.
 */
#include "platform/input/input.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace manja {
namespace {

// Room for far more events than a frame sees, so feeding never allocates in play.
constexpr std::size_t kQueueCapacity = 512;

bool finished(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

}  // namespace

Input::Input() {
    queue_.reserve(kQueueCapacity);
    carried_.reserve(kQueueCapacity);
    next_carried_.reserve(kQueueCapacity);
}

void Input::attach(World& world) {
    world.add_system(*this);
    world.services().provide<Input>(this);
    world.services().provide<VirtualJoystick>(&joystick_);
}

void Input::detach(World& world) {
    world.remove_system(*this);
    // Withdraws a service only while it is still this one, so an input attached later keeps its
    // place.
    if (world.services().find<Input>() == this) world.services().provide<Input>(nullptr);
    if (world.services().find<VirtualJoystick>() == &joystick_) {
        world.services().provide<VirtualJoystick>(nullptr);
    }
}

// Backend side ----------------------------------------------------------------------------

void Input::set_screen_size(int width, int height) {
    screen_width_ = std::max(width, 0);
    screen_height_ = std::max(height, 0);
}

Vec2 Input::from_top_left(float x, float y_down) const {
    // At height 720 a y_down of 700 becomes 20, so the screen size must be set before this is
    // used.
    return {x, static_cast<float>(screen_height_) - y_down};
}

void Input::touch_begin(TouchId id, float x, float y) {
    push({Event::Kind::TouchBegin, 0, id, {x, y}});
}

void Input::touch_move(TouchId id, float x, float y) {
    push({Event::Kind::TouchMove, 0, id, {x, y}});
}

void Input::touch_end(TouchId id, float x, float y) {
    push({Event::Kind::TouchEnd, 0, id, {x, y}});
}

void Input::touch_cancel(TouchId id) {
    push({Event::Kind::TouchCancel, 0, id, {0, 0}});
}

void Input::key_press(Key key) {
    push({Event::Kind::KeyPress, static_cast<int>(key_index(key)), 0, {0, 0}});
}

void Input::key_release(Key key) {
    push({Event::Kind::KeyRelease, static_cast<int>(key_index(key)), 0, {0, 0}});
}

void Input::mouse_press(int button, float x, float y) {
    push({Event::Kind::MousePress, button, 0, {x, y}});
    if (button != 0) return;
    // fed_left_held_ follows the events as fed, not the applied state, so a repeated press starts
    // no second touch.
    if (mouse_as_touch_ && !fed_left_held_) touch_begin(kMouseTouchId, x, y);
    fed_left_held_ = true;
}

void Input::mouse_release(int button, float x, float y) {
    push({Event::Kind::MouseRelease, button, 0, {x, y}});
    if (button != 0) return;
    // Ends the mouse touch even if mouse-as-touch was switched off meanwhile; an end without a
    // touch is ignored.
    if (fed_left_held_) touch_end(kMouseTouchId, x, y);
    fed_left_held_ = false;
}

void Input::mouse_move(float x, float y) {
    push({Event::Kind::MouseMove, 0, 0, {x, y}});
    // Needs no look at mouse_as_touch_: a move whose touch never began is dropped in move_touch.
    if (fed_left_held_) touch_move(kMouseTouchId, x, y);
}

void Input::release_all() {
    fed_left_held_ = false;
    // Queued like the rest, so events fed earlier are applied first and events fed later still
    // count.
    push({Event::Kind::ReleaseAll, 0, 0, {0, 0}});
}

// Game side -------------------------------------------------------------------------------

const Touch& Input::touch(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= count_) {
        throw std::out_of_range("touch index out of range");
    }
    return touches_[static_cast<std::size_t>(i)];
}

// Frame -----------------------------------------------------------------------------------

void Input::begin_frame(World& world) {
    now_ = world.unscaled_time();
    keys_.new_frame();
    mouse_.new_frame();
    // Waiting is decided anew each frame: the events that waited are in carried_ now and get
    // another try.
    key_waits_.fill(false);
    mouse_waits_.fill(false);
    waiting_count_ = 0;
    age_touches();

    for (const Event& e : carried_) apply(e);
    for (const Event& e : queue_) apply(e);
    carried_.clear();
    queue_.clear();
    if (backlog_full_) {
        // Changes arrive faster than frames can show them, one per frame: rather than fall
        // further behind (or grow without end), let go of everything like a focus loss.
        if (!warned_backlog_) log::warning("input backlog full; releasing all input");
        warned_backlog_ = true;
        backlog_full_ = false;
        apply_release_all();
    }
    // carried_ was just cleared, so the swap leaves next_carried_ empty, and both keep their
    // reserved room.
    carried_.swap(next_carried_);

    joystick_.begin_frame(touches());
    text_entry_.new_frame();
}

void Input::after_fixed_step(World&) {
    joystick_.after_fixed_step();
}

// Drops the touches that showed their last phase, and moves the others into this frame.
void Input::age_touches() {
    // Packs the arrays in place: kept never passes i, so no entry is overwritten before it is
    // read.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        Touch t = touches_[i];
        const TouchState s = states_[i];
        if (finished(t.phase)) continue;
        t.delta_position = Vec2(0, 0);
        t.phase = TouchPhase::Stationary;
        // A finger that went down at x 10 and moved to 30 before the same frame showed Began at
        // 10; now it shows Moved at 30 with a delta of 20.
        if (s.has_next_position) {
            t.delta_position = s.next_position - t.position;
            t.position = s.next_position;
            if (t.delta_position != Vec2(0, 0)) t.phase = TouchPhase::Moved;
        }
        if (s.ends_next_frame) t.phase = TouchPhase::Ended;
        if (s.cancels_next_frame) t.phase = TouchPhase::Canceled;
        touches_[kept] = t;
        // Clearing began_this_frame lets later moves act at once; began_at is kept because the tap
        // check at the end needs it.
        states_[kept] = TouchState{};
        states_[kept].began_at = s.began_at;
        ++kept;
    }
    count_ = kept;
}

void Input::apply(const Event& e) {
    using K = Event::Kind;
    switch (e.kind) {
        case K::TouchBegin:
            begin_touch(e);
            break;
        case K::TouchMove:
            move_touch(e);
            break;
        case K::TouchEnd:
            end_touch(e, false);
            break;
        case K::TouchCancel:
            end_touch(e, true);
            break;
        case K::KeyPress:
            apply_button(keys_, key_waits_, e, true);
            break;
        case K::KeyRelease:
            apply_button(keys_, key_waits_, e, false);
            break;
        case K::MousePress:
            mouse_position_ = e.position;
            apply_button(mouse_, mouse_waits_, e, true);
            break;
        case K::MouseRelease:
            mouse_position_ = e.position;
            apply_button(mouse_, mouse_waits_, e, false);
            break;
        case K::MouseMove:
            mouse_position_ = e.position;
            break;
        case K::ReleaseAll:
            apply_release_all();
            break;
    }
}

// Keeps the event for the next frame; later events of the same key, button or finger follow
// it there so their order holds.
void Input::defer(const Event& e) {
    using K = Event::Kind;
    switch (e.kind) {
        case K::KeyPress:
        case K::KeyRelease:
            key_waits_[static_cast<std::size_t>(e.code)] = true;
            break;
        case K::MousePress:
        case K::MouseRelease:
            mouse_waits_[static_cast<std::size_t>(e.code)] = true;
            break;
        case K::TouchBegin:
        case K::TouchMove:
        case K::TouchEnd:
        case K::TouchCancel:
            // Only a finger that has a touch this frame waits, so there is always room.
            if (!touch_waits(e.id) && waiting_count_ < waiting_ids_.size()) {
                waiting_ids_[waiting_count_++] = e.id;
            }
            break;
        case K::MouseMove:
        case K::ReleaseAll:
            break;
    }
    // The event is dropped here, but begin_frame sees the flag and releases everything, so a lost
    // release leaves no key held.
    if (next_carried_.size() == kQueueCapacity) {
        backlog_full_ = true;
        return;
    }
    next_carried_.push_back(e);
}

template <std::size_t N>
void Input::apply_button(ButtonStates<N>& states, std::array<bool, N>& waits, const Event& e,
                         bool press) {
    // Backends may feed any button number; those out of range end here.
    if (e.code < 0 || static_cast<std::size_t>(e.code) >= N) return;
    const auto i = static_cast<std::size_t>(e.code);
    // Press, release, press before one frame show as down in frame 1, up in frame 2 and down again
    // in frame 3. The last press must go behind the waiting release, or it would be ignored as a
    // repeat.
    if (waits[i]) return defer(e);
    if ((press ? states.press(i) : states.release(i)) == ButtonChange::Deferred) defer(e);
}

bool Input::touch_waits(TouchId id) const {
    // Entries past waiting_count_ are left from earlier frames and must not match.
    const auto end = waiting_ids_.begin() + static_cast<std::ptrdiff_t>(waiting_count_);
    return std::find(waiting_ids_.begin(), end, id) != end;
}

// Also finds a touch in its last frame, which begin_touch needs in order to hold back a new press
// of the same id.
std::ptrdiff_t Input::find_touch(TouchId id) const {
    for (std::size_t i = 0; i < count_; ++i) {
        if (touches_[i].id == id) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

bool Input::touch_live(std::size_t i) const {
    const TouchState& s = states_[i];
    // A touch whose end is already noted for the next frame counts as over, so a second end cannot
    // change it.
    return !finished(touches_[i].phase) && !s.ends_next_frame && !s.cancels_next_frame;
}

void Input::begin_touch(const Event& e) {
    if (touch_waits(e.id)) return defer(e);
    if (const auto i = find_touch(e.id); i >= 0) {
        // The finger still has a touch this frame: one whose end never came, or the previous
        // press of a quick double tap. The new touch begins once the old one is gone.
        if (touch_live(static_cast<std::size_t>(i))) cancel_at(static_cast<std::size_t>(i));
        // A double tap between two frames thus shows Began in frame 1, Ended in 2, Began again in
        // 3 and Ended in 4.
        return defer(e);
    }
    // Touches in their last frame count too. A refused finger has no entry, so its later events
    // find nothing and are dropped.
    if (count_ == kMaxTouches) {
        if (!warned_full_) log::warning("too many touches; extra fingers are ignored");
        warned_full_ = true;
        return;
    }
    // now_ is the time of this frame, so a press that was carried over counts from the frame that
    // shows it.
    touches_[count_] =
        Touch{e.id, e.position, {0, 0}, TouchPhase::Began, taps_.begin(now_, e.position)};
    states_[count_] = TouchState{};
    states_[count_].began_at = e.position;
    states_[count_].began_this_frame = true;
    ++count_;
}

void Input::move_touch(const Event& e) {
    if (touch_waits(e.id)) return defer(e);
    const auto found = find_touch(e.id);
    if (found < 0 || !touch_live(static_cast<std::size_t>(found))) return;
    const auto i = static_cast<std::size_t>(found);
    TouchState& s = states_[i];
    if (s.began_this_frame) {
        // The first frame shows where the finger went down.
        s.has_next_position = true;
        s.next_position = e.position;
        return;
    }
    Touch& t = touches_[i];
    if (e.position == t.position) return;
    // Adds up over the frame: x going from 10 to 15 and back to 12 gives 5 - 3 = 2.
    t.delta_position += e.position - t.position;
    t.position = e.position;
    t.phase = TouchPhase::Moved;
}

void Input::end_touch(const Event& e, bool canceled) {
    if (touch_waits(e.id)) return defer(e);
    const auto found = find_touch(e.id);
    if (found < 0 || !touch_live(static_cast<std::size_t>(found))) return;
    const auto i = static_cast<std::size_t>(found);
    // touch_cancel sends zeros as the position, so a cancel must leave before e.position is used.
    if (canceled) return cancel_at(i);

    Touch& t = touches_[i];
    TouchState& s = states_[i];
    taps_.end(now_, s.began_at, e.position, t.tap_count);
    if (s.began_this_frame) {
        s.has_next_position = true;
        s.next_position = e.position;
        s.ends_next_frame = true;
        return;
    }
    t.delta_position += e.position - t.position;
    t.position = e.position;
    t.phase = TouchPhase::Ended;
}

void Input::cancel_at(std::size_t i) {
    taps_.cancel();
    // Began must be seen for one frame, so the cancel of a new touch is left to age_touches.
    if (states_[i].began_this_frame) {
        states_[i].cancels_next_frame = true;
    } else {
        touches_[i].phase = TouchPhase::Canceled;
    }
}

void Input::apply_release_all() {
    // Whatever waited belongs to before the focus went.
    next_carried_.clear();
    key_waits_.fill(false);
    mouse_waits_.fill(false);
    waiting_count_ = 0;

    for (std::size_t k = 0; k < kKeyCount; ++k) {
        // Keys that are not held answer Ignored; one that went down this frame stays down until
        // the next, and its release waits.
        if (keys_.release(k) == ButtonChange::Deferred) {
            defer({Event::Kind::KeyRelease, static_cast<int>(k), 0, {0, 0}});
        }
    }
    for (std::size_t b = 0; b < static_cast<std::size_t>(kMouseButtons); ++b) {
        if (mouse_.release(b) == ButtonChange::Deferred) {
            // apply takes the pointer position from the event, so zeros here would move the
            // pointer to the corner.
            defer({Event::Kind::MouseRelease, static_cast<int>(b), 0, mouse_position_});
        }
    }
    for (std::size_t i = 0; i < count_; ++i) {
        if (touch_live(i)) cancel_at(i);
    }
}

}  // namespace manja
