#pragma once
// The plain white pictures of the play controls, tinted by their buttons: arrows for the jerks,
// double arrows for letting out and pulling, a ring for steady, a circling arrow for reset and
// the rotate buttons, a rounded panel, and a kite whole or in outline for the lives. No words, so
// they read the same in every language.

#include <memory>

#include "platform/art/image.hpp"

namespace manja::scenes {

enum class ControlIcon {
    ArrowUp,
    ArrowDown,
    ArrowLeft,
    ArrowRight,
    DoubleUp,
    DoubleDown,
    Ring,
    Reset,
    TurnLeft,
    TurnRight,
    Panel,
    Kite,
    KiteOutline,
    Count,
};

std::shared_ptr<const art::Image> control_icon(ControlIcon icon);

}  // namespace manja::scenes
