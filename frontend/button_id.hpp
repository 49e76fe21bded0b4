#pragma once
// The movable control buttons of the layout editor. Each one's saved place is stored under keys
// made of its name ("Dhil" + "X", ...).

#include <array>
#include <string_view>

#include "state/pref_table.hpp"

namespace manja::frontend {

enum class ButtonId { Tutorial, Dhil, Left, Right, Khecho, Joystick, Score, Reset, Pause };

// The names the stored layout keys are made of.
inline constexpr const std::array<std::string_view, 9>& kButtonNames = state::kControlButtons;

constexpr std::string_view button_name(ButtonId id) {
    return kButtonNames[static_cast<std::size_t>(id)];
}

}  // namespace manja::frontend
