/*
 * Computes day and week windows by calendar arithmetic in the chosen zone, then converts the local
 * midnights to UTC instants. Going through the zone's rules for both ends keeps windows joined
 * without gap or overlap across clock changes.
 */
#include "server/accounts/tournament_windows.hpp"

#include <date/tz.h>

#include <chrono>
#include <stdexcept>

namespace manja::server::accounts {
namespace {

using Ms = std::chrono::milliseconds;
using SysMs = std::chrono::sys_time<Ms>;

SysMs to_sys(std::int64_t ms) {
    return SysMs(Ms(ms));
}

std::int64_t to_ms(std::chrono::sys_seconds t) {
    return std::chrono::duration_cast<Ms>(t.time_since_epoch()).count();
}

// The instant a local midnight falls on. A midnight skipped by a clock change maps to the
// first instant after the gap; a repeated one to its first occurrence.
std::int64_t instant_of(const date::time_zone* zone, date::local_days day) {
    const auto local = date::local_seconds(day);
    const auto info = zone->get_info(local);
    if (info.result == date::local_info::nonexistent) return to_ms(info.second.begin);
    // UTC is local time minus the offset: midnight at +5:30 is 18:30 UTC the day before. For a
    // repeated midnight, first holds the offset before the change.
    return to_ms(std::chrono::sys_seconds((local - info.first.offset).time_since_epoch()));
}

}  // namespace

TournamentClock::TournamentClock(const std::string& zone) : name_(zone) {
    try {
        // The time zone library owns the zone; the clock just keeps a pointer to it.
        zone_ = date::locate_zone(zone);
    } catch (const std::exception&) {
        throw std::runtime_error("--tournament-zone " + zone +
                                 " is not a time zone of this system (an IANA name such as "
                                 "UTC or Asia/Kolkata)");
    }
}

Window TournamentClock::current(Board board, std::int64_t now_ms) const {
    const auto local = zone_->to_local(std::chrono::floor<std::chrono::seconds>(to_sys(now_ms)));
    date::local_days day = date::floor<date::days>(local);
    int length = 1;
    if (board == Board::Weekly) {
        // weekday: 0 Sunday .. 6 Saturday; weeks begin on Monday.
        const unsigned wd = date::weekday(day).c_encoding();
        // Days since Monday: Monday 1 gives 0, Wednesday 3 gives 2, Sunday 0 gives 6.
        day -= date::days((wd + 6) % 7);
        length = 7;
    }
    // The end is the midnight of a later date, not the start plus 24 hours, so a day with a clock
    // change lasts 23 or 25 hours where the clock shifts by one.
    return {instant_of(zone_, day), instant_of(zone_, day + date::days(length))};
}

Window TournamentClock::previous(Board board, std::int64_t now_ms) const {
    const Window now = current(board, now_ms);
    // One millisecond before this window lies in the one before, whatever its length.
    return current(board, now.start_ms - 1);
}

std::string TournamentClock::local_text(std::int64_t ms) const {
    // Whole seconds are needed: with milliseconds, %S would print a fraction.
    const auto local = zone_->to_local(std::chrono::floor<std::chrono::seconds>(to_sys(ms)));
    return date::format("%Y-%m-%d %H:%M:%S", local);
}

}  // namespace manja::server::accounts
