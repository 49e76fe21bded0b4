// Pacing without vsync: a steady cadence at the display's rate, no rush after a stall.

#include "app/manja/frame_pacer.hpp"

#include <gtest/gtest.h>

namespace manja::app {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacer, UnknownRateMeansSixtyHertz) {
    for (int hz : {0, -1}) {
        FramePacer p;
        p.set_rate_hz(hz);
        EXPECT_EQ(p.rate_hz(), 60);
    }
    FramePacer p;
    p.set_rate_hz(144);
    EXPECT_EQ(p.rate_hz(), 144);
    EXPECT_NEAR(std::chrono::duration<double>(p.period()).count(), 1.0 / 144, 1e-9);
}

TEST(FramePacer, FastFramesWaitForTheirTurn) {
    FramePacer p;
    p.set_rate_hz(50);  // 20 ms
    const Clock::time_point t0{};
    EXPECT_EQ(p.next_frame(t0 + 1s), t0 + 1s) << "the first frame goes at once";
    // Each frame is drawn in 2 ms: every one waits until 20 ms after the one before.
    Clock::time_point shown = t0 + 1s;
    for (int i = 1; i <= 5; ++i) {
        const Clock::time_point at = p.next_frame(shown + 2ms);
        EXPECT_EQ(at - shown, 20ms) << "frame " << i;
        shown = at;
    }
}

TEST(FramePacer, LateFramesGoAtOnceAndKeepTheCadence) {
    FramePacer p;
    p.set_rate_hz(50);
    const Clock::time_point t0{};
    p.next_frame(t0);
    EXPECT_EQ(p.next_frame(t0 + 25ms), t0 + 25ms) << "5 ms late: shown at once";
    EXPECT_EQ(p.next_frame(t0 + 30ms), t0 + 40ms) << "the next keeps the 20 ms grid";
}

TEST(FramePacer, AfterAStallItStartsAfresh) {
    FramePacer p;
    p.set_rate_hz(50);
    const Clock::time_point t0{};
    p.next_frame(t0);
    EXPECT_EQ(p.next_frame(t0 + 500ms), t0 + 500ms);
    EXPECT_EQ(p.next_frame(t0 + 501ms), t0 + 520ms) << "no burst of the 24 missed frames";
}

}  // namespace
}  // namespace manja::app
