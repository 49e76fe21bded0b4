#pragma once
// Timed sequences: coroutines that wait game seconds, real seconds, a frame, the end of the
// frame or a condition, and then go on. A sequence belongs to a component and stops when the
// component's object is deactivated or destroyed.
//
//   Sequence Blink() {
//       while (true) {
//           light.set_active(!light.active_self());
//           co_await wait_seconds(0.5);
//       }
//   }
//   start_sequence(Blink());
//
// A sequence may `co_await` another sequence; the caller goes on when the callee ends.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/frame_pool.hpp"

namespace manja {

class Component;
class SequenceRunner;

namespace detail {
struct SequenceTask;
}

class Sequence {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::SequenceTask* task = nullptr;
        Handle continuation;  // the sequence waiting for this one to end
        bool failed = false;

        // Frames come from a pool, so starting a sequence does not reach the heap once warm.
        static void* operator new(std::size_t bytes) { return frame_pool::allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept {
            frame_pool::release(frame, bytes);
        }

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool valid() const { return bool(handle_); }
    Handle handle() const { return handle_; }

    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

  private:
    Handle handle_;
};

// Runs a nested sequence; the awaiting one goes on when it ends.
struct Sequence::ChildAwaiter {
    Sequence child;
    bool await_ready() const noexcept { return !child.valid() || child.handle().done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
};

inline Sequence::ChildAwaiter Sequence::operator co_await() && {
    return ChildAwaiter{std::move(*this)};
}

// Identifies a running sequence so it can be stopped; 0 is never used.
using SequenceId = std::uint64_t;

namespace detail {

enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame, Until };

struct Wait {
    WaitKind kind = WaitKind::None;
    double until = 0;        // game or real time at which the wait is over
    std::uint64_t mark = 0;  // frame or pass number at which the wait was set
    std::function<bool()> condition;
};

struct SequenceTask {
    SequenceId id = 0;
    Component* owner = nullptr;
    SequenceRunner* runner = nullptr;
    Sequence root;
    Sequence::Handle current;  // innermost running sequence
    Wait wait;
    bool finished = false;
    bool stopped = false;
    bool running = false;
};

// Base of the waits below: records the wait on the task of the awaiting sequence.
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

}  // namespace detail

// Game seconds (time-scaled). A wait of 0 still lasts until the next frame.
struct wait_seconds : detail::WaitAwaiter {
    explicit wait_seconds(double s) : seconds(s) {}
    void await_suspend(Sequence::Handle h) const;
    double seconds;
};

// Real seconds, unaffected by the time scale.
struct wait_real_seconds : detail::WaitAwaiter {
    explicit wait_real_seconds(double s) : seconds(s) {}
    void await_suspend(Sequence::Handle h) const;
    double seconds;
};

// Until the game clock reaches an absolute time (keeps repeating timers free of drift).
struct wait_until_time : detail::WaitAwaiter {
    explicit wait_until_time(double t) : time(t) {}
    void await_suspend(Sequence::Handle h) const;
    double time;
};

struct next_frame : detail::WaitAwaiter {
    void await_suspend(Sequence::Handle h) const;
};

// After every update, late update and the frame's drawing.
struct end_of_frame : detail::WaitAwaiter {
    void await_suspend(Sequence::Handle h) const;
};

// Checked once per frame after the updates, from the next frame on.
struct wait_until : detail::WaitAwaiter {
    explicit wait_until(std::function<bool()> c) : condition(std::move(c)) {}
    void await_suspend(Sequence::Handle h);
    std::function<bool()> condition;
};

}  // namespace manja
