#include "scenes/home_screen/economy_ui_parts.hpp"

#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/play_area/play_area_looks.hpp"

namespace manja::scenes::economy {

art::ArtLibrary& art() {
    return play_area_art();
}

std::string_view pick(const World& world, std::string_view english, std::string_view portuguese) {
    const auto* store = world.services().find<prefs::PrefStore>();
    return store && store->get_int("SELECTED_LANGUAGE") != 0 ? portuguese : english;
}

GameObject& placed(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size,
                   Vec2 position) {
    GameObject& o = w.create(std::move(name), &parent);
    o.add_component<ui::RectTransform>().place(anchor, size, position);
    return o;
}

GameObject& filled(World& w, std::string name, Transform& parent) {
    GameObject& o = w.create(std::move(name), &parent);
    o.add_component<ui::RectTransform>().stretch();
    return o;
}

ui::Text& label(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size,
                Vec2 position, float font_size, std::string_view text, ui::TextAnchor align) {
    GameObject& o = placed(w, std::move(name), parent, anchor, size, position);
    auto& t = o.add_component<ui::Text>(std::string(text));
    t.font_size = font_size;
    t.alignment = align;
    t.horizontal_overflow = ui::HorizontalOverflow::Overflow;
    return t;
}

ui::Button& button(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size,
                   Vec2 position, Vec4 colour, std::string_view caption, float font_size) {
    GameObject& o = placed(w, std::move(name), parent, anchor, size, position);
    o.add_component<ui::Image>().color = colour;
    auto& b = o.add_component<ui::Button>();
    if (!caption.empty()) {
        GameObject& t = filled(w, "Text", o.transform());
        auto& text = t.add_component<ui::Text>(std::string(caption));
        text.font_size = font_size;
        text.alignment = ui::TextAnchor::MiddleCenter;
        text.font_style = ui::FontStyle::Bold;
    }
    return b;
}

GameObject& dialog(World& w, std::string name, Transform& parent, Vec2 panel_size,
                   std::string_view title) {
    GameObject& blocker = filled(w, std::move(name), parent);
    blocker.add_component<ui::Image>().color = {0, 0, 0, 0.6f};
    GameObject& panel = placed(w, "Panel", blocker.transform(), {0.5f, 0.5f}, panel_size);
    panel.add_component<ui::Image>().color = kPanel;
    label(w, "Title_TXT", panel.transform(), {0.5f, 1}, {panel_size.x - 60, 110}, {0, -70}, 56,
          title);
    blocker.set_active(false);
    return panel;
}

GameObject* find_any(const World& w, std::string_view name) {
    for (const auto& o : w.objects()) {
        if (o->name() == name && !o->destroy_pending()) return o.get();
    }
    return nullptr;
}

}  // namespace manja::scenes::economy
