/*
 * Builds a button with the shared home-screen helper, so it gets the usual click sound and
 * styling, then binds it by name to an operation on the component passed in.
 */
#include "scenes/home_screen/social_widgets.hpp"

#include "platform/ui/button.hpp"

namespace manja::scenes::home_ui {

ui::Button& target_button(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size,
                          Vec2 pos, frontend::HomeScreen& home, Component& target,
                          const std::string& operation, std::string english, std::string portuguese,
                          std::vector<Value> args, float font_size, Vec4 colour) {
    ui::Button& b = button(w, std::move(name), parent, anchor, size, pos, home, "BT_ButtonSound",
                           std::move(english), std::move(portuguese), {}, colour, font_size);
    // `args` is handed over with the binding; the claim buttons, for one, pass their board index
    // here.
    b.bind(target, operation, std::move(args));
    return b;
}

}  // namespace manja::scenes::home_ui
