#include "match/clock_text.hpp"

#include <cmath>
#include <cstdio>

namespace manja::match {

long whole_seconds(float seconds) {
    if (!(seconds > 0)) return 0;
    return std::lround(seconds);
}

std::string clock_text(long whole) {
    // Rounding the whole time before splitting it: rounding the seconds after the split would
    // show 239.6 s as "03:60".
    if (whole < 0) whole = 0;
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02ld:%02ld", whole / 60, whole % 60);
    return buffer;
}

}  // namespace manja::match
