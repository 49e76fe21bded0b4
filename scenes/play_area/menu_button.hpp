#pragma once
// The buttons of the play area's settings and layout editor: the control panel face with a dark
// caption ("Label") over it.

#include <string>

#include "scenes/common/widgets.hpp"

namespace manja::scenes {

ui::Button& menu_button(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 position,
                        Vec2 size, std::string caption);

}  // namespace manja::scenes
