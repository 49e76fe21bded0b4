/*
 * Checks the conversions between calendar dates, tick counts, the signed binary form and ISO text,
 * then a clock that moves only when told to. Ticks count 100-nanosecond steps from 0001-01-01, and
 * the other values are derived from them. The clock test joins the parts: parsed text gives local
 * ticks and an offset, which start the clock, and its UTC value then goes through the binary form
 * and back.
 */
#include "platform/core/wall_clock.hpp"

#include <gtest/gtest.h>

namespace manja {
namespace {

TEST(WallClock, TicksAndWeekdaysMatchHandComputedValues) {
    struct Case {
        DateTime t;
        std::int64_t ticks;
        const char* weekday;
    };
    // A day is 864000000000 ticks, so 719162 days give 621355968000000000. Day 0 is a Monday, and
    // 719162 leaves 3 when divided by 7, which makes 1970-01-01 a Thursday.
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0}, 0, "Monday"},
        // 1970-01-01: 719162 days after 0001-01-01.
        {{1970, 1, 1, 0, 0, 0}, 621355968000000000, "Thursday"},
        {{2000, 2, 29, 12, 0, 0}, 630874224000000000, "Tuesday"},
        {{2026, 12, 22, 20, 30, 15}, 639335682150000000, "Tuesday"},
        {{2026, 12, 27, 0, 0, 0}, 639339264000000000, "Sunday"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(format_iso(c.t));
        EXPECT_EQ(to_ticks(c.t), c.ticks);
        EXPECT_EQ(weekday_name(weekday(c.ticks)), c.weekday);
        const DateTime back = from_ticks(c.ticks);
        EXPECT_EQ(format_iso(back), format_iso(c.t));
    }
}

TEST(WallClock, BinaryFormMarksLocalKindAndIsNegative) {
    // 2026-12-22 15:00:15 UTC.
    const std::int64_t utc = to_ticks({2026, 12, 22, 15, 0, 15});
    const std::int64_t binary = to_binary_local(utc);
    EXPECT_LT(binary, 0);
    // Bit 63 marks the local kind and makes the number negative, while bit 62 stays clear. The
    // remaining bits hold the UTC ticks unchanged.
    EXPECT_EQ(static_cast<std::uint64_t>(binary) >> 62, 0b10u);
    EXPECT_EQ(binary, static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | (1ull << 63)));
    // As text: -(2^63) + utc.
    EXPECT_EQ(std::to_string(binary), "-8584036552704775808");
    EXPECT_EQ(utc_ticks_from_binary(binary), utc);
}

TEST(WallClock, VirtualClockHoldsLocalTimeAndAdvances) {
    const auto parsed = parse_iso_local("2026-12-21T23:59:59+05:30");
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->offset_minutes, 330);
    // The clock is started with local ticks plus the offset in minutes, so UTC is local minus 330
    // minutes: 23:59:59 becomes 18:29:59.
    VirtualClock clock(to_ticks(parsed->local), *parsed->offset_minutes);
    EXPECT_EQ(clock.weekday_name_now(), "Monday");
    EXPECT_EQ(format_iso(from_ticks(clock.utc_now())), "2026-12-21T18:29:59");
    // One and a half seconds after 23:59:59 is half a second past midnight. The weekday changes,
    // and the ISO text leaves out the fraction.
    clock.advance(1.5);
    EXPECT_EQ(clock.weekday_name_now(), "Tuesday");
    EXPECT_EQ(format_iso(clock.local_date_time()), "2026-12-22T00:00:00");
    // The binary form stores UTC; reading it back and converting gives local time again.
    const std::int64_t b = to_binary_local(clock.utc_now());
    EXPECT_EQ(clock.to_local(utc_ticks_from_binary(b)), clock.local_now());
}

TEST(WallClock, ParseRejectsMalformedTimes) {
    // Besides plain nonsense, this covers a month of 13, days their month lacks, an hour of 24 and
    // an offset of one digit. 2025 is no leap year, so its 29 February is refused.
    for (const char* bad : {"", "2026-13-01", "2026-02-30T00:00", "2026-12-22T24:00", "tomorrow",
                            "2026-12-22T10:00:00+5", "2025-02-29"}) {
        EXPECT_FALSE(parse_iso_local(bad)) << bad;
    }
    // A date without a time is accepted, as are a fraction of a second and a Z for UTC.
    EXPECT_TRUE(parse_iso_local("2024-02-29"));
    EXPECT_TRUE(parse_iso_local("2026-12-22T10:00:00.25Z"));
}

}  // namespace
}  // namespace manja
