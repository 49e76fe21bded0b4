/*
 * Decides whether a control responds and how it looks, and puts the look on its graphic. laid_out
 * stores the group's flag and applies the look, so a press or a flag change shows at the next
 * layout.
 */
#include "platform/ui/selectable.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/image.hpp"

namespace manja::ui {

bool Selectable::is_interactable() const {
    return interactable && group_interactable_ && active_and_enabled();
}

Look Selectable::look() const {
    // Disabled wins over a press, so a finger still down does not keep the pressed look.
    if (!interactable || !group_interactable_) return Look::Disabled;
    return is_pressed() ? Look::Pressed : Look::Normal;
}

Graphic* Selectable::graphic() {
    if (target_graphic) return target_graphic;
    Graphic* g = lock_element<Graphic>(found_graphic_);
    if (!g) {
        g = get_component<Graphic>();
        found_graphic_ = g ? g->handle() : std::weak_ptr<Element*>();
    }
    return g;
}

void Selectable::laid_out(const ElementState& s) {
    group_interactable_ = s.interactable;
    Graphic* g = graphic();
    if (!g || transition == Transition::None) return;
    const Look l = look();
    if (transition == Transition::ColorTint) {
        const Vec4 tint = l == Look::Pressed    ? colors.pressed
                          : l == Look::Disabled ? colors.disabled
                                                : colors.normal;
        g->set_look(tint, nullptr);
    } else {
        // Stays null for the normal look; the tint is white so that the sprite shows in its own
        // colours.
        std::shared_ptr<const art::Image> sprite;
        if (l == Look::Pressed) sprite = sprites.pressed;
        if (l == Look::Disabled) sprite = sprites.disabled;
        g->set_look(Vec4(1), std::move(sprite));
    }
}

}  // namespace manja::ui
