/*
 * Implements the coroutine side of sequences: ownership of the frame, passing control between
 * nested sequences, and recording waits. A wait only writes to the task shared by the whole chain
 * and suspends; the runner later decides when to resume task->current. Nested sequences keep that
 * pointer on the innermost one, moving it down when a child starts and back up when it ends.
 */
#include "platform/core/sequence.hpp"

#include <exception>
#include <string>

#include "platform/core/log.hpp"
#include "platform/core/sequence_runner.hpp"
#include "platform/core/world.hpp"

namespace manja {

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

void Sequence::promise_type::unhandled_exception() {
    // FinalAwaiter reads this flag: a failed child does not resume its parent, so the exception
    // ends the whole task.
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        log::error(std::string("sequence stopped by an exception: ") + e.what());
    } catch (...) {
        log::error("sequence stopped by an unknown exception");
    }
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    detail::SequenceTask* task = p.task;
    if (p.continuation && !p.failed && task) {
        task->current = p.continuation;
        return p.continuation;
    }
    if (task) task->finished = true;
    // Returning the no-op coroutine hands control back to whoever resumed the task.
    return std::noop_coroutine();
}

// The child inherits the parent's task so that its own waits are recorded there. Returning its
// handle starts it at once, within the same resume.
std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle parent) noexcept {
    Handle c = child.handle();
    c.promise().task = parent.promise().task;
    c.promise().continuation = parent;
    if (c.promise().task) c.promise().task->current = c;
    return c;
}

namespace {

detail::SequenceTask& task_of(Sequence::Handle h) {
    return *h.promise().task;
}

void set_wait(Sequence::Handle h, detail::WaitKind kind, double until) {
    detail::SequenceTask& t = task_of(h);
    World& w = t.runner->world();
    t.wait.kind = kind;
    t.wait.until = until;
    // End-of-frame waits are compared by pass and the others by frame, so the mark has to match
    // what SequenceRunner::ready tests.
    t.wait.mark = kind == detail::WaitKind::EndOfFrame ? t.runner->pass() : w.frame_count();
    t.wait.condition = nullptr;
}

}  // namespace

void wait_seconds::await_suspend(Sequence::Handle h) const {
    set_wait(h, detail::WaitKind::GameTime, task_of(h).runner->world().time() + seconds);
}

void wait_real_seconds::await_suspend(Sequence::Handle h) const {
    set_wait(h, detail::WaitKind::RealTime, task_of(h).runner->world().unscaled_time() + seconds);
}

void wait_until_time::await_suspend(Sequence::Handle h) const {
    set_wait(h, detail::WaitKind::GameTime, time);
}

void next_frame::await_suspend(Sequence::Handle h) const {
    set_wait(h, detail::WaitKind::NextFrame, 0);
}

void end_of_frame::await_suspend(Sequence::Handle h) const {
    set_wait(h, detail::WaitKind::EndOfFrame, 0);
}

void wait_until::await_suspend(Sequence::Handle h) {
    // set_wait clears the condition, so it must run before the condition is stored.
    set_wait(h, detail::WaitKind::Until, 0);
    task_of(h).wait.condition = std::move(condition);
}

}  // namespace manja
