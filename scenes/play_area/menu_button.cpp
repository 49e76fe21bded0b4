/*
 * Puts together a panel-faced button and its caption, and returns the button so that the caller
 * can attach an action.
 */
#include "scenes/play_area/menu_button.hpp"

#include <utility>

#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/widgets.hpp"
#include "scenes/play_area/play_area_icons.hpp"

namespace manja::scenes {

ui::Button& menu_button(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 position,
                        Vec2 size, std::string caption) {
    // White as the colour, since the look comes from the panel picture.
    ui::Button& b = widgets::button(w, std::move(name), parent, anchor, size, position, Vec4(1),
                                    control_icon(ControlIcon::Panel));
    // The label is a child filling the whole button, so the centred caption follows the button's
    // size.
    auto& words =
        widgets::filled(w, "Label", b.transform()).add_component<ui::Text>(std::move(caption));
    words.font_size = 40;
    words.alignment = ui::TextAnchor::MiddleCenter;
    words.color = {0.05f, 0.08f, 0.14f, 1};
    return b;
}

}  // namespace manja::scenes
