/*
 * Makes a button in two layers: a coloured face, and over it a child text of the same size, so
 * that the centred caption has the whole face to sit in.
 */
#include "scenes/offline_room/room_looks.hpp"

#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/widgets.hpp"

namespace manja::scenes::room {

ui::Button& button(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos,
                   std::string_view caption, float font) {
    ui::Button& b = widgets::button(w, name, parent, anchor, size, pos, kButton);
    widgets::plain_text(w, name + "_TXT", b.transform(), {0.5f, 0.5f}, size, {0, 0}, font,
                        ui::TextAnchor::MiddleCenter, caption);
    return b;
}

}  // namespace manja::scenes::room
