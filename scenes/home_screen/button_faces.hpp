#pragma once
// The home scene's button and panel faces: rounded, lit from above with a darker lip below, in
// white so each button's colour tints them. One picture per size, made once and shared.

#include <memory>

#include "platform/art/image.hpp"
#include "platform/core/math.hpp"

namespace manja::scenes {

// A raised button of `size` canvas units.
std::shared_ptr<const art::Image> button_face(Vec2 size);
// A dialog panel of `size`: rounded, with a light rim.
std::shared_ptr<const art::Image> panel_face(Vec2 size);

}  // namespace manja::scenes
