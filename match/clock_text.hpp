#pragma once
// The play area's clocks as the player reads them: minutes and seconds, each at least two
// digits, joined by ":".

#include <string>

namespace manja::match {

// The time rounded to whole seconds, never below zero.
long whole_seconds(float seconds);

// "MM:SS" of a whole number of seconds.
std::string clock_text(long whole_seconds);

}  // namespace manja::match
