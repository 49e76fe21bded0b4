#pragma once
// A player name as the service carries it and other clients show it: spaces at the ends and
// control characters dropped, at most kMaxPlayerNameChars characters. Receivers show names with
// markup switched off, so a name is always read as plain text.

#include <cstddef>
#include <string>
#include <string_view>

namespace manja::rooms {

inline constexpr std::size_t kMaxPlayerNameChars = 16;

// Empty when nothing but spaces (or nothing) was typed.
std::string clean_player_name(std::string_view typed);

}  // namespace manja::rooms
