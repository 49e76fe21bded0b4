#pragma once
// The movable control buttons of the layout editor. Each one's saved place is stored under keys
// made of its name ("Dhil" + "X", ...).

#include <array>
#include <string_view>

namespace manja::frontend {

enum class ButtonId { Tutorial, Dhil, Left, Right, Khecho, Joystick, Score, Reset, Pause };

inline constexpr std::array<std::string_view, 9> kButtonNames = {
    "Tutorial", "Dhil", "Left", "Right", "Khecho", "Joystick", "Score", "Reset", "Pause"};

constexpr std::string_view button_name(ButtonId id) {
    return kButtonNames[static_cast<std::size_t>(id)];
}

}  // namespace manja::frontend
