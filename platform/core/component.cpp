/*
 * Connects a component to its object and world: enabling is synced with the world, and timers are
 * coroutines started as this component's own sequences, so stopping all of its sequences ends them
 * too.
 */
#include "platform/core/component.hpp"

#include <algorithm>

#include "platform/core/world.hpp"

namespace manja {

Transform& Component::transform() const {
    return object_->transform();
}

World& Component::world() const {
    return object_->world();
}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    object_->world().sync_component(*this);
}

bool Component::active_and_enabled() const {
    return enabled_ && !destroy_pending_ && object_->active_in_hierarchy();
}

SequenceId Component::start_sequence(Sequence sequence) {
    return world().sequences().start(*this, std::move(sequence));
}

void Component::stop_sequence(SequenceId id) {
    world().sequences().stop(id);
}

void Component::stop_all_sequences() {
    world().sequences().stop_all(*this);
}

namespace {

// Taking fn by value keeps it alive in the coroutine frame through the wait.
Sequence invoke_once(std::function<void()> fn, double delay) {
    co_await wait_seconds(delay);
    fn();
}

Sequence invoke_every(World& world, std::function<void()> fn, double delay, double period) {
    // Calls are counted from the due time: with period 0.5, one due at 12 but run at 12.1 is
    // followed by 12.5. If it runs at 13.2, the next is due at 13.2 and the missed ones are
    // dropped.
    double next = world.time() + delay;
    co_await wait_until_time(next);
    while (true) {
        fn();
        // A period shorter than a frame still runs at most once per frame.
        next = std::max(next + period, world.time());
        co_await wait_until_time(next);
    }
}

}  // namespace

SequenceId Component::invoke(std::function<void()> fn, double delay) {
    return start_sequence(invoke_once(std::move(fn), delay));
}

SequenceId Component::invoke_repeating(std::function<void()> fn, double delay, double period) {
    return start_sequence(invoke_every(world(), std::move(fn), delay, period));
}

}  // namespace manja
