#pragma once
// A home-scene button whose click runs an operation of a social component rather than the home
// controller's.

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/value.hpp"
#include "scenes/home_screen/button_faces.hpp"
#include "scenes/home_screen/home_widgets.hpp"

namespace manja::scenes::home_ui {

ui::Button& target_button(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size,
                          Vec2 pos, frontend::HomeScreen& home, Component& target,
                          const std::string& operation, std::string english,
                          std::string portuguese = {}, std::vector<Value> args = {},
                          float font_size = 0, Vec4 colour = kButtonColour);

}  // namespace manja::scenes::home_ui
