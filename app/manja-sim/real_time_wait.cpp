/*
 * Steps frames at about 60 a second on the steady clock, which wall clock changes do not affect,
 * until a condition holds or time is up.
 */
#include "app/manja-sim/real_time_wait.hpp"

#include <chrono>
#include <thread>

namespace manja::sim {

bool run_frames_until(const std::function<bool()>& done, double seconds,
                      const std::function<void()>& step) {
    using clock = std::chrono::steady_clock;
    const auto end = clock::now() + std::chrono::duration<double>(seconds);
    constexpr auto kFrame = std::chrono::microseconds(16667);
    while (!done()) {
        // Tested after done(), so a condition that already holds succeeds even with zero seconds.
        if (clock::now() > end) return false;
        const auto next = clock::now() + kFrame;
        step();
        if (done()) return true;
        // A frame that overran its slot is followed by no sleep.
        std::this_thread::sleep_until(next);
    }
    return true;
}

}  // namespace manja::sim
