#pragma once
// Keeps frames to the display's rate when the driver gives no vsync: each frame waits for its
// turn, late frames go at once and the cadence catches up, and after a stall (a long load, a
// debugger) it starts afresh instead of rushing through the missed frames.

#include <chrono>

namespace manja::app {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    // A rate of 0 or below (the display does not say) paces at 60 Hz.
    void set_rate_hz(int hz);
    int rate_hz() const { return rate_hz_; }
    Clock::duration period() const { return period_; }

    // When the frame asked for at `now` may be shown; each call takes one frame's turn.
    Clock::time_point next_frame(Clock::time_point now);
    // Sleeps until the next frame's turn.
    void wait_for_next_frame();

  private:
    static constexpr int kUnknownRateHz = 60;
    int rate_hz_ = kUnknownRateHz;
    Clock::duration period_ = std::chrono::nanoseconds(1'000'000'000 / kUnknownRateHz);
    Clock::time_point due_{};
    bool started_ = false;
};

}  // namespace manja::app
