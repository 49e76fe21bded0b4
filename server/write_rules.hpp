#pragma once
// Who may write what in a room. A player writes its own properties freely; the room's
// properties and its open and visible flags are the master client's. Another player's
// properties are written only where the game needs it: every client resets everyone's
// "score" to 0 when a match starts or restarts, and every joiner writes its environment
// number (0, 1 or 2) into "Environ_id" of everyone present. Anything else is refused.

#include <optional>
#include <string>

#include "platform/net/property_set.hpp"

namespace manja::server {

// Why a write of `changes` into another player's properties is refused, or nothing.
std::optional<std::string> foreign_write_problem(const net::PropertySet& changes);

}  // namespace manja::server
