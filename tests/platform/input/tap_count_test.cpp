#include <gtest/gtest.h>

#include <string_view>

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"

namespace manja {
namespace {

constexpr double kFrame = 1.0 / 60;

struct TapCase {
    std::string_view name;
    float first_slide;    // how far the first finger slides before it lifts, pixels
    bool first_canceled;  // the first touch is canceled instead of ending
    double gap;           // real seconds from the first lift to the second press
    float second_offset;  // pixels from where the first finger lifted
    double time_scale;
    int expected;
};

class TapCount : public ::testing::TestWithParam<TapCase> {};

// The second touch's tap count, after one earlier touch as the case describes.
int second_tap_count(const TapCase& c) {
    Input input;
    World world;
    input.attach(world);
    world.set_time_scale(c.time_scale);

    const Vec2 down(200, 300);
    const Vec2 up = down + Vec2(c.first_slide, 0);
    input.touch_begin(1, down.x, down.y);
    world.step_frame(kFrame);
    if (c.first_canceled) {
        input.touch_cancel(1);
    } else {
        input.touch_move(1, up.x, up.y);
        input.touch_end(1, up.x, up.y);
    }
    world.step_frame(kFrame);  // the lift is taken in here

    const Vec2 again = up + Vec2(0, c.second_offset);
    input.touch_begin(1, again.x, again.y);
    world.step_frame(c.gap);  // and the second press here
    EXPECT_EQ(input.touch_count(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    return input.touch(0).tap_count;
}

TEST_P(TapCount, SecondPress) {
    EXPECT_EQ(second_tap_count(GetParam()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TapCount,
    ::testing::Values(TapCase{"DoubleTap", 0, false, 0.1, 10, 1, 2},
                      TapCase{"AtTheEndOfTheWindow", 0, false, 0.3, 0, 1, 2},
                      TapCase{"TooLate", 0, false, 0.35, 0, 1, 1},
                      TapCase{"AtTheDistanceLimit", 0, false, 0.1, 40, 1, 2},
                      TapCase{"TooFar", 0, false, 0.1, 41, 1, 1},
                      TapCase{"SmallWobbleIsStillATap", 30, false, 0.1, 0, 1, 2},
                      TapCase{"FirstWasASwipe", 60, false, 0.1, 0, 1, 1},
                      TapCase{"FirstWasCanceled", 0, true, 0.1, 0, 1, 1},
                      // Real time counts, not game time: pausing or slow motion changes nothing.
                      TapCase{"GamePaused", 0, false, 0.1, 0, 0, 2},
                      TapCase{"SlowMotionTooLate", 0, false, 0.35, 0, 0.25, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TapCountChain, TripleTapCountsToThreeAndAPauseStartsAgain) {
    Input input;
    World world;
    input.attach(world);
    std::vector<int> counts;
    for (int tap = 0; tap < 4; ++tap) {
        input.touch_begin(tap, 100, 100);
        input.touch_end(tap, 100, 100);
        world.step_frame(tap == 3 ? 0.5 : kFrame);  // a long wait before the fourth
        counts.push_back(input.touch(0).tap_count);
        world.step_frame(kFrame);
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 1}));
}

}  // namespace
}  // namespace manja
