#pragma once
// The local wall clock, read only through this interface so the headless driver can set it.
// Moments are ticks: units of 100 ns since 0001-01-01 00:00:00 (proleptic Gregorian).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/system.hpp"

namespace manja {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

struct DateTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int tick = 0;  // 100 ns units within the second
};

std::int64_t to_ticks(const DateTime& t);
DateTime from_ticks(std::int64_t ticks);
// 0 Sunday .. 6 Saturday.
int weekday(std::int64_t ticks);
// "Sunday" .. "Saturday".
std::string_view weekday_name(int weekday);

// The 64-bit binary date-time form of a local moment: the low 62 bits hold the UTC ticks, the
// top two bits the kind, binary 10 for local time; written out it is a negative number.
std::int64_t to_binary_local(std::int64_t utc_ticks);
// The UTC ticks of a binary date-time (any kind).
std::int64_t utc_ticks_from_binary(std::int64_t binary);

// "YYYY-MM-DDTHH:MM[:SS[.fff]][Z|+HH:MM|-HH:MM]"; the offset is optional.
struct ParsedLocalTime {
    DateTime local;
    std::optional<int> offset_minutes;
};
std::optional<ParsedLocalTime> parse_iso_local(std::string_view text);
std::string format_iso(const DateTime& t);

class WallClock {
  public:
    virtual ~WallClock() = default;
    virtual std::int64_t utc_now() const = 0;
    // Local time minus UTC at the given moment, in ticks.
    virtual std::int64_t utc_offset(std::int64_t utc_ticks) const = 0;

    std::int64_t local_now() const {
        const auto u = utc_now();
        return u + utc_offset(u);
    }
    DateTime local_date_time() const { return from_ticks(local_now()); }
    std::string_view weekday_name_now() const { return weekday_name(weekday(local_now())); }
    std::int64_t to_local(std::int64_t utc_ticks) const {
        return utc_ticks + utc_offset(utc_ticks);
    }
};

// The machine's clock and time zone.
class SystemClock final : public WallClock {
  public:
    std::int64_t utc_now() const override;
    std::int64_t utc_offset(std::int64_t utc_ticks) const override;
};

// A clock that starts where it is set and moves with the frames (real frame time, so a paused
// game still sees the wall clock go on). Its time zone is a fixed offset.
class VirtualClock final : public WallClock, public System {
  public:
    VirtualClock(std::int64_t local_ticks, int offset_minutes);
    std::int64_t utc_now() const override { return utc_; }
    std::int64_t utc_offset(std::int64_t) const override { return offset_; }

    void set_local(std::int64_t local_ticks) { utc_ = local_ticks - offset_; }
    void set_offset_minutes(int minutes);
    void advance(double seconds);

    void end_frame(World& world) override;

  private:
    std::int64_t utc_;
    std::int64_t offset_;
    double pending_ = 0;  // fractions of a tick carried between frames
};

}  // namespace manja
