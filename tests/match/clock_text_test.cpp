// The play area's clocks: the whole time is rounded before it is split, so no clock reads 60
// seconds.
#include "match/clock_text.hpp"

#include <gtest/gtest.h>

namespace manja::match {
namespace {

struct ClockCase {
    float seconds;
    const char* shown;
};

class ClockTextTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTextTest, RoundsTheWholeTimeThenSplitsIt) {
    EXPECT_EQ(clock_text(whole_seconds(GetParam().seconds)), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Edges, ClockTextTest,
                         ::testing::Values(ClockCase{239.6f, "04:00"}, ClockCase{239.4f, "03:59"},
                                           ClockCase{59.5f, "01:00"}, ClockCase{59.4f, "00:59"},
                                           ClockCase{0.4f, "00:00"}, ClockCase{0, "00:00"},
                                           ClockCase{-2.5f, "00:00"}, ClockCase{300, "05:00"},
                                           ClockCase{125.4f, "02:05"}, ClockCase{6000, "100:00"}));

}  // namespace
}  // namespace manja::match
