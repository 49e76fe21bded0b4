/*
 * Converts between ticks and calendar dates, reads and writes ISO text, and supplies two clocks,
 * one read from the machine and one moved by the frame loop. Dates pass through a count of days
 * relative to 1970, which to_ticks and from_ticks shift to year 1 with kEpochDays. Both clocks
 * report UTC and a separate offset, and local time is the sum of the two.
 */
#include "platform/core/wall_clock.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/core/world.hpp"

namespace manja {
namespace {

// Days since 1970-01-01 of a civil date (H. Hinnant's algorithm).
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and
    // the result is 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of days_from_civil, with the same March-based year. The era is rounded down for
// negative z too, so that doe stays within 0 to 146096.
void civil_from_days(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the year before, so they get one added back.
    y = static_cast<int>(yy + (m <= 2));
}

const std::int64_t kEpochDays = days_from_civil(1, 1, 1);  // 0001-01-01 relative to 1970
// The 719162 days from 0001-01-01 to 1970-01-01, in ticks.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr std::uint64_t kLocalKind = 0x8000'0000'0000'0000ull;

// Reads exactly the given number of digits. The view moves forward only on success, but out may
// already hold a partial number on failure.
bool read_int(std::string_view& s, int digits, int& out) {
    if (s.size() < static_cast<std::size_t>(digits)) return false;
    out = 0;
    for (int i = 0; i < digits; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    s.remove_prefix(static_cast<std::size_t>(digits));
    return true;
}

// Consumes the character only if it matches, so a failed call also serves as a test for an
// optional part.
bool expect(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

}  // namespace

// Does not check the fields. A day past the end of its month runs on into the next, which
// parse_iso_local uses to detect a false 29 February.
std::int64_t to_ticks(const DateTime& t) {
    const std::int64_t days =
        days_from_civil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) -
        kEpochDays;
    const std::int64_t secs = t.hour * 3600 + t.minute * 60 + t.second;
    return days * kTicksPerDay + secs * kTicksPerSecond + t.tick;
}

DateTime from_ticks(std::int64_t ticks) {
    DateTime t;
    std::int64_t days = ticks / kTicksPerDay;
    std::int64_t rest = ticks % kTicksPerDay;
    // Division rounds towards zero, so moments before year 1 need the day moved back: -1 tick
    // becomes the last tick of the previous day.
    if (rest < 0) {
        rest += kTicksPerDay;
        --days;
    }
    civil_from_days(days + kEpochDays, t.year, t.month, t.day);
    const std::int64_t secs = rest / kTicksPerSecond;
    t.tick = static_cast<int>(rest % kTicksPerSecond);
    t.hour = static_cast<int>(secs / 3600);
    t.minute = static_cast<int>(secs / 60 % 60);
    t.second = static_cast<int>(secs % 60);
    return t;
}

int weekday(std::int64_t ticks) {
    std::int64_t days = ticks / kTicksPerDay;
    // Rounds the day down for negative ticks; the double modulo below then keeps the result in 0
    // to 6. For 1970-01-01, 719163 % 7 is 4, a Thursday.
    if (ticks % kTicksPerDay < 0) --days;
    // 0001-01-01 was a Monday.
    return static_cast<int>(((days + 1) % 7 + 7) % 7);
}

std::string_view weekday_name(int wd) {
    static constexpr std::string_view names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};
    // Wraps numbers outside the week: 7 gives Sunday and -1 gives Saturday.
    return names[((wd % 7) + 7) % 7];
}

// Ticks from 0 up to kTicksMask come back unchanged through utc_ticks_from_binary; higher bits are
// dropped to make room for the kind.
std::int64_t to_binary_local(std::int64_t utc_ticks) {
    const std::uint64_t bits = (static_cast<std::uint64_t>(utc_ticks) & kTicksMask) | kLocalKind;
    return static_cast<std::int64_t>(bits);
}

std::int64_t utc_ticks_from_binary(std::int64_t binary) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(binary) & kTicksMask);
}

// Consumes the view from left to right and checks the ranges at the end. Without a zone,
// offset_minutes stays empty, which differs from the 0 that Z gives.
std::optional<ParsedLocalTime> parse_iso_local(std::string_view s) {
    ParsedLocalTime p;
    DateTime& t = p.local;
    if (!read_int(s, 4, t.year) || !expect(s, '-') || !read_int(s, 2, t.month) || !expect(s, '-') ||
        !read_int(s, 2, t.day)) {
        return std::nullopt;
    }
    if (!s.empty() && (s.front() == 'T' || s.front() == ' ')) {
        s.remove_prefix(1);
        if (!read_int(s, 2, t.hour) || !expect(s, ':') || !read_int(s, 2, t.minute)) {
            return std::nullopt;
        }
        if (expect(s, ':')) {
            if (!read_int(s, 2, t.second)) return std::nullopt;
            if (expect(s, '.')) {
                // The first digit is worth 1,000,000 ticks, so ".25" adds 2,000,000 and 500,000.
                // After seven digits the scale is 0, and further digits are consumed without
                // effect.
                int scale = kTicksPerSecond / 10;
                while (!s.empty() && s.front() >= '0' && s.front() <= '9') {
                    t.tick += (s.front() - '0') * scale;
                    scale /= 10;
                    s.remove_prefix(1);
                }
            }
        }
    }
    if (expect(s, 'Z')) {
        p.offset_minutes = 0;
    } else if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        const int sign = s.front() == '-' ? -1 : 1;
        s.remove_prefix(1);
        int h = 0, m = 0;
        if (!read_int(s, 2, h)) return std::nullopt;
        // The result is ignored because the colon is optional: "+05:30" and "+0530" both give 330.
        expect(s, ':');
        if (!read_int(s, 2, m)) return std::nullopt;
        // The sign covers hours and minutes together, so "-05:30" is -330.
        p.offset_minutes = sign * (h * 60 + m);
    }
    if (!s.empty()) return std::nullopt;
    // February allows 29 here whatever the year; the round trip below settles leap years.
    // 2023-02-29 comes back as 1 March and is refused.
    static constexpr int month_days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > month_days[t.month - 1] ||
        t.hour > 23 || t.minute > 59 || t.second > 59) {
        return std::nullopt;
    }
    if (t.month == 2 && t.day == 29 && from_ticks(to_ticks(t)).month != 2) return std::nullopt;
    return p;
}

// Leaves out the fraction of a second and any offset, so parsing the text again gives tick 0.
std::string format_iso(const DateTime& t) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return buf;
}

std::int64_t SystemClock::utc_now() const {
    using namespace std::chrono;
    // Counts nanoseconds since 1970; dividing by 100 makes them ticks.
    const auto since_unix = duration_cast<nanoseconds>(system_clock::now().time_since_epoch());
    return kUnixEpochTicks + since_unix.count() / 100;
}

// Asks for the zone's offset at the given moment, not the present one, so daylight saving follows
// the date. If the conversion fails, local time equals UTC.
std::int64_t SystemClock::utc_offset(std::int64_t utc_ticks) const {
    const std::time_t secs =
        static_cast<std::time_t>((utc_ticks - kUnixEpochTicks) / kTicksPerSecond);
    std::tm local{};
    if (!localtime_r(&secs, &local)) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

VirtualClock::VirtualClock(std::int64_t local_ticks, int offset_minutes)
    : utc_(0), offset_(static_cast<std::int64_t>(offset_minutes) * 60 * kTicksPerSecond) {
    // Set in the body because utc_ is declared before offset_ and so is initialized first. A local
    // time of 10:00 at +120 minutes is stored as 08:00 UTC.
    utc_ = local_ticks - offset_;
}

// Keeps the local reading and moves UTC instead: 12:00 at +60 is 11:00 UTC, and after a change to
// +180 it is 09:00 UTC.
void VirtualClock::set_offset_minutes(int minutes) {
    const std::int64_t local = utc_ + offset_;
    offset_ = static_cast<std::int64_t>(minutes) * 60 * kTicksPerSecond;
    utc_ = local - offset_;
}

// Carries the part of a tick left over, so that short frames don't lose time. Two frames of 1/60
// s, 166666.67 ticks each, add 166666 and then 166667. Rounding down keeps the remainder from
// going negative, even for negative seconds.
void VirtualClock::advance(double seconds) {
    pending_ += seconds * static_cast<double>(kTicksPerSecond);
    const double whole = std::floor(pending_);
    utc_ += static_cast<std::int64_t>(whole);
    pending_ -= whole;
}

void VirtualClock::end_frame(World& world) {
    advance(world.unscaled_delta_time());
}

}  // namespace manja
