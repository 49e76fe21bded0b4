#pragma once
// The server clock's seconds as they travel between clients: as text with every digit of the
// double, since the service's numbers are 32-bit floats and a float of the clock loses whole
// milliseconds once the server has run for a few hours.

#include <optional>
#include <string>

#include "platform/net/net_value.hpp"

namespace manja::match {

// The shortest text that reads back as exactly `seconds`.
std::string server_time_text(double seconds);

// The seconds a value carries: the text form above, or a float from an older peer. Nothing for
// other kinds, malformed text and values that are not finite or below zero.
std::optional<double> server_time_from(const net::NetValue& value);

}  // namespace manja::match
