/*
 * Converts the EXIT_TIME text both ways and measures the time since it, passing unreadable text on
 * as nullopt.
 */
#include "frontend/exit_time.hpp"

#include <charconv>

#include "platform/core/wall_clock.hpp"

namespace manja::frontend {

std::string exit_time_text(std::int64_t utc_ticks) {
    return std::to_string(to_binary_local(utc_ticks));
}

std::optional<std::int64_t> exit_time_utc(std::string_view text) {
    std::int64_t binary = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
    // from_chars stops at the first character it cannot use, so without the end test "12ab" would
    // be read as 12.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return utc_ticks_from_binary(binary);
}

std::optional<std::int64_t> ticks_since_exit(const WallClock& clock, std::string_view text) {
    const auto utc = exit_time_utc(text);
    if (!utc) return std::nullopt;
    return clock.local_now() - clock.to_local(*utc);
}

}  // namespace manja::frontend
