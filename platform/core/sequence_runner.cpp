/*
 * Runs the sequences of components, with one task for each. start runs a sequence to its first
 * wait, and then two passes resume those whose wait is over: one after the updates and one at the
 * end of the frame. Stopped or finished tasks stay in tasks_ until compact runs at the end of a
 * pass, so indexes stay valid while sequences start and stop one another.
 */
#include "platform/core/sequence_runner.hpp"

#include <algorithm>

#include "platform/core/world.hpp"

namespace manja {
namespace {
// Waits end when the clock is within this of their target, so that 30 frames of 1/60 s
// complete a 0.5 s wait despite rounding in the sum.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

SequenceRunner::~SequenceRunner() {
    clear();
}

void SequenceRunner::clear() {
    for (auto& t : tasks_) destroy_task(*t);
    tasks_.clear();
}

SequenceId SequenceRunner::start(Component& owner, Sequence sequence) {
    if (!sequence.valid()) return 0;
    std::unique_ptr<detail::SequenceTask> task;
    if (spare_.empty()) {
        task = std::make_unique<detail::SequenceTask>();
    } else {
        task = std::move(spare_.back());
        spare_.pop_back();
    }
    task->id = next_id_++;
    task->owner = &owner;
    task->runner = this;
    task->current = sequence.handle();
    task->root = std::move(sequence);
    // The promise keeps a raw pointer to the task. It stays valid when tasks_ grows, because only
    // the unique_ptr moves and not the task it owns.
    task->root.handle().promise().task = task.get();
    detail::SequenceTask& t = *task;
    tasks_.push_back(std::move(task));
    // Starting a sequence runs it at once up to its first wait.
    resume(t);
    // A sequence that ends before its first wait has nothing left to stop, so the caller gets 0.
    if (t.finished || t.stopped) {
        destroy_task(t);
        return 0;
    }
    return t.id;
}

void SequenceRunner::stop(SequenceId id) {
    for (auto& t : tasks_) {
        if (t->id == id && !t->stopped) {
            t->stopped = true;
            // A sequence may stop itself, directly or through its owner. Its frame can't be
            // destroyed while it is executing, so it is only marked here and destroyed by whoever
            // resumed it, once it suspends.
            if (!t->running) destroy_task(*t);
        }
    }
}

void SequenceRunner::stop_all(const Component& owner) {
    for (auto& t : tasks_) {
        if (t->owner == &owner && !t->stopped) {
            t->stopped = true;
            if (!t->running) destroy_task(*t);
        }
    }
}

bool SequenceRunner::is_running(SequenceId id) const {
    return std::any_of(tasks_.begin(), tasks_.end(),
                       [id](const auto& t) { return t->id == id && !t->finished && !t->stopped; });
}

std::size_t SequenceRunner::running_count() const {
    return static_cast<std::size_t>(std::count_if(
        tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->finished && !t->stopped; }));
}

bool SequenceRunner::ready(const detail::SequenceTask& t) const {
    using detail::WaitKind;
    const detail::Wait& w = t.wait;
    // A wait set during the update pass, say pass 8, has mark 8 and ends in pass 9 of the same
    // frame. One set in pass 9 itself is not below 9, so it waits for the next end-of-frame pass.
    if (w.kind == WaitKind::EndOfFrame) return end_of_frame_pass_ && w.mark < pass_;
    if (end_of_frame_pass_) return false;
    // Nothing that waited this frame goes on in the same frame.
    if (w.mark >= world_.frame_count()) return false;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameTime:
            return world_.time() + kTimeEpsilon >= w.until;
        case WaitKind::RealTime:
            return world_.unscaled_time() + kTimeEpsilon >= w.until;
        case WaitKind::Until:
            return !w.condition || w.condition();
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void SequenceRunner::resume(detail::SequenceTask& t) {
    t.running = true;
    // Must be cleared before resuming, because the next co_await writes the new wait while resume
    // is still on the stack.
    t.wait = {};
    t.current.resume();
    t.running = false;
}

void SequenceRunner::destroy_task(detail::SequenceTask& t) {
    // Marking it stopped makes later passes skip the task and compact remove it; its current
    // handle is dangling from here on.
    t.stopped = true;
    // Destroying the root frame destroys every nested sequence it is waiting on.
    t.root = Sequence();
}

void SequenceRunner::resume_after_update() {
    ++pass_;
    end_of_frame_pass_ = false;
    // The count is fixed up front, so sequences started during the pass, which have already run to
    // their first wait, are not visited. Indexes are used because starting one may reallocate
    // tasks_.
    const std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        detail::SequenceTask& t = *tasks_[i];
        // stopped is checked for each task because one resumed earlier in this pass may have
        // stopped it and destroyed its frame.
        if (t.finished || t.stopped || !ready(t)) continue;
        resume(t);
        if (t.finished || t.stopped) destroy_task(t);
    }
    compact();
}

void SequenceRunner::resume_end_of_frame() {
    ++pass_;
    end_of_frame_pass_ = true;
    const std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        detail::SequenceTask& t = *tasks_[i];
        if (t.finished || t.stopped || !ready(t)) continue;
        resume(t);
        if (t.finished || t.stopped) destroy_task(t);
    }
    end_of_frame_pass_ = false;
    compact();
}

void SequenceRunner::compact() {
    // Ended tasks are kept for the next sequences to start, up to a bound.
    std::size_t kept = 0;
    // Live tasks slide down in order: with A, B, C and B ended, C moves to slot 1 and kept is 2.
    // Ended tasks beyond the spare limit are freed when their slot is overwritten or cut off by
    // the resize.
    for (auto& t : tasks_) {
        if (!t->stopped && !t->finished) {
            if (&tasks_[kept] != &t) tasks_[kept] = std::move(t);
            ++kept;
        } else if (spare_.size() < kSpareTasks) {
            *t = detail::SequenceTask{};
            spare_.push_back(std::move(t));
        }
    }
    tasks_.resize(kept);
}

}  // namespace manja
