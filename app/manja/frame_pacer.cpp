/*
 * Gives each frame a turn one period after the last on a steady clock, with due_ holding the next
 * turn.
 */
#include "app/manja/frame_pacer.hpp"

#include <algorithm>
#include <thread>

namespace manja::app {

void FramePacer::set_rate_hz(int hz) {
    rate_hz_ = hz > 0 ? hz : kUnknownRateHz;
    period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(1'000'000'000) /
                                                          rate_hz_);
}

FramePacer::Clock::time_point FramePacer::next_frame(Clock::time_point now) {
    // With a 16 ms period, a frame 10 ms late goes at once and due_ still moves 16 ms from its old
    // value, so the cadence holds; one 20 ms late restarts the cadence from now.
    if (!started_ || now - due_ > period_) {
        started_ = true;
        due_ = now;
    }
    const Clock::time_point at = std::max(due_, now);
    due_ += period_;
    return at;
}

void FramePacer::wait_for_next_frame() {
    const Clock::time_point now = Clock::now();
    const Clock::time_point at = next_frame(now);
    if (at > now) std::this_thread::sleep_until(at);
}

}  // namespace manja::app
