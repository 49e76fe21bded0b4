/*
 * Turns the fixed start text into ticks once, in awake, and from then on update subtracts the
 * clock's local time and writes the difference to the label. Less than a day is shown as hours,
 * minutes and seconds, anything longer as whole days. The language preference picks the wording.
 */
#include "frontend/event_timer.hpp"

#include <cstdio>
#include <cstdlib>

#include "platform/core/wall_clock.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/text.hpp"
#include "state/pref_keys.hpp"

namespace manja::frontend {
namespace {

constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;

// Takes exactly `digits` digits off the front of `s`, leaving the rest for the next call. On
// failure `s` is not shortened, but `out` may already have changed.
bool read_number(std::string_view& s, int digits, int& out) {
    if (s.size() < static_cast<std::size_t>(digits)) return false;
    out = 0;
    for (int i = 0; i < digits; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    s.remove_prefix(static_cast<std::size_t>(digits));
    return true;
}

bool skip(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

// "00" formatting of a component that may be negative: -5 gives "-05".
int two_digits(char* out, std::size_t size, int v) {
    return std::snprintf(out, size, v < 0 ? "-%02d" : "%02d", std::abs(v));
}

}  // namespace

std::int64_t parse_day_first(std::string_view s) {
    DateTime t;
    // The steps run left to right, each taking its own part off the text, so their order is the
    // format. The first mismatch, or text left over after the seconds, gives 0.
    if (!read_number(s, 2, t.day) || !skip(s, '/') || !read_number(s, 2, t.month) ||
        !skip(s, '/') || !read_number(s, 4, t.year) || !skip(s, ' ') ||
        !read_number(s, 2, t.hour) || !skip(s, ':') || !read_number(s, 2, t.minute) ||
        !skip(s, ':') || !read_number(s, 2, t.second) || !s.empty()) {
        return 0;
    }
    return to_ticks(t);
}

std::string_view format_event_countdown(std::int64_t span, int language,
                                        std::array<char, 96>& out) {
    const bool pt = language != 0;
    const char* lead = pt ? "o torneio começa em - " : "tournament start after - ";
    int n = 0;
    // A start that has passed counts as now: a countdown never shows negative times.
    if (span < 0) span = 0;
    // 23:59:59 is the longest span shown as a clock. Both 24 and 47 hours read as 1 day, since the
    // division drops the remainder.
    if (span / kTicksPerHour < 24) {
        const auto hours = static_cast<int>(span / kTicksPerHour % 24);
        const auto minutes = static_cast<int>(span / kTicksPerMinute % 60);
        const auto seconds = static_cast<int>(span / kTicksPerSecond % 60);
        char h[8], m[8], sec[8];
        two_digits(h, sizeof h, hours);
        two_digits(m, sizeof m, minutes);
        two_digits(sec, sizeof sec, seconds);
        n = std::snprintf(out.data(), out.size(), "%s%s:%s:%s", lead, h, m, sec);
    } else {
        n = std::snprintf(out.data(), out.size(), "%s%lld%s", lead,
                          static_cast<long long>(span / kTicksPerDay), pt ? " Dias " : " Days ");
    }
    // snprintf returns the length it wanted to write, which can exceed the buffer; the cap keeps
    // the view within the characters written.
    return {out.data(), n > 0 ? std::min(static_cast<std::size_t>(n), out.size() - 1) : 0};
}

void Event_Timer::awake() {
    // Must come before update, which would otherwise count towards tick 0 and show a start already
    // passed.
    endTime = parse_day_first(kTournamentStartText);
    update();
}

void Event_Timer::update() {
    const auto* clock = world().services().find<WallClock>();
    if (!clock || !timerLabel) return;
    startTime = clock->local_now();
    const auto* store = world().services().find<prefs::PrefStore>();
    const int language = pref::SELECTED_LANGUAGE.get(store);
    std::array<char, 96> buffer;
    timerLabel->set_text(format_event_countdown(endTime - startTime, language, buffer));
}

}  // namespace manja::frontend
