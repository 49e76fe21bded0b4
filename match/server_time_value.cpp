/*
 * Writes server clock seconds as text and reads them back, refusing input that is not a usable
 * time.
 */
#include "match/server_time_value.hpp"

#include <charconv>
#include <cmath>

namespace manja::match {

std::string server_time_text(double seconds) {
    char buffer[32];
    // The shortest form of a double needs at most 24 characters, so the buffer is large enough.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

std::optional<double> server_time_from(const net::NetValue& value) {
    double seconds = 0;
    if (const float* f = std::get_if<float>(&value)) {
        seconds = *f;
    } else if (const std::string* s = std::get_if<std::string>(&value)) {
        const char* first = s->data();
        const char* last = first + s->size();
        const auto [end, ec] = std::from_chars(first, last, seconds);
        // The whole text must be used up: "12.5s" is refused, not read as 12.5.
        if (ec != std::errc() || end != last) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // from_chars also accepts "inf" and "nan", so they are turned away here.
    if (!std::isfinite(seconds) || seconds < 0) return std::nullopt;
    return seconds;
}

}  // namespace manja::match
