#pragma once
// "EXIT_TIME": the moment the app was last paused or quit, kept as the signed decimal text of
// the 64-bit binary date-time form of a local moment (UTC ticks in the low 62 bits, kind 10 in
// the top two bits, so the text is negative).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace manja {
class WallClock;
}

namespace manja::frontend {

// The stored text for the moment `utc_ticks`.
std::string exit_time_text(std::int64_t utc_ticks);

// The UTC ticks held by a stored text; nullopt when it is not a whole number.
std::optional<std::int64_t> exit_time_utc(std::string_view text);

// Ticks from the stored moment to now, both taken as local times of `clock`.
std::optional<std::int64_t> ticks_since_exit(const WallClock& clock, std::string_view text);

}  // namespace manja::frontend
