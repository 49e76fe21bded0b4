#pragma once
// Backgrounds of the interface: tabs (normal, selected, and the highlighted third look the home
// screen uses), and the shop's item tiles (normal and purchased).

#include "platform/art/image.hpp"

namespace manja::art {

enum class TabLook { Normal, Selected, Highlighted };
enum class PanelLook { Normal, Purchased };

Image tab_picture(TabLook look, int width = 256, int height = 96);
Image panel_picture(PanelLook look, int size = 192);

}  // namespace manja::art
