#pragma once
// Reading a stored value as another type than it was written with: the other kind of number,
// or a number written as text, read as what it says. Hand-edited files and older builds store
// "TOTAL_COIN" as "12345" or a marker as 100.0; reading those as nothing would lose progress.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/prefs/pref_value.hpp"

namespace manja::prefs {

// The value as an int: a float rounded to the nearest whole number, a text holding a number
// (spaces around it allowed). Nothing when it says no number an int can hold.
std::optional<std::int32_t> as_int(const PrefValue& value);
// The value as a float; nothing for a text that holds no number.
std::optional<float> as_float(const PrefValue& value);
// A number as the shortest text that reads back the same.
std::string as_text(const PrefValue& value);

}  // namespace manja::prefs
