#pragma once
// Builds the UI's draw list for a frame (see draw_list.hpp for its conventions). Call it after
// the frame's updates, then upload the glyph atlas if its version changed, then draw. Building
// also renders any glyphs new to the atlas and refreshes the layout that touches use. Once the
// list and the labels are warmed up, a frame whose texts do not grow allocates nothing.

#include "platform/core/world.hpp"
#include "platform/ui/draw_list.hpp"
#include "platform/ui/fonts.hpp"

namespace manja::ui {

// With the process's shared fonts (Fonts::shared()).
void build_draw_list(World& world, int screen_width, int screen_height, DrawList& out);
void build_draw_list(World& world, int screen_width, int screen_height, Fonts& fonts,
                     DrawList& out);

}  // namespace manja::ui
