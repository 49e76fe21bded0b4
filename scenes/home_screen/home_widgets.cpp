#include "scenes/home_screen/home_widgets.hpp"

#include "scenes/home_screen/button_faces.hpp"

#include <algorithm>

#include <utility>

#include "frontend/home_screen.hpp"
#include "frontend/theme_components.hpp"
#include "platform/art/art_library.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace manja::scenes::home_ui {

art::ArtLibrary& home_art() {
    static art::ArtLibrary art;
    return art;
}

GameObject& placed(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size,
                   Vec2 position) {
    GameObject& o = w.create(std::move(name), &parent);
    o.add_component<ui::RectTransform>().place(anchor, size, position);
    return o;
}

void lift(ui::Text& text) {
    text.shadow_color = {0, 0, 0, 0.45f};
    text.shadow_offset = {text.font_size * 0.04f, -text.font_size * 0.05f};
}

GameObject& canvas(World& w, std::string name, int sort_order, bool shown, Vec4 backdrop) {
    GameObject& o = w.create(std::move(name));
    o.add_component<ui::Canvas>().sort_order = sort_order;
    if (backdrop.a > 0) {
        GameObject& back = w.create("Backdrop", &o.transform());
        back.add_component<ui::RectTransform>().stretch();
        back.add_component<ui::Image>().color = backdrop;
    }
    o.set_active(shown);
    return o;
}

ui::Text& label(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos,
                float font_size, std::string english, std::string portuguese) {
    GameObject& o = placed(w, std::move(name), parent, anchor, size, pos);
    auto& t = o.add_component<ui::Text>(english);
    t.font_size = font_size;
    t.alignment = ui::TextAnchor::MiddleCenter;
    t.horizontal_overflow = ui::HorizontalOverflow::Overflow;
    if (!portuguese.empty()) {
        auto& lang = o.add_component<frontend::Language_script>();
        lang.Str_English = std::move(english);
        lang.Str_Portuguese = std::move(portuguese);
    }
    return t;
}

float caption_size(float width, float height, std::initializer_list<std::string_view> captions) {
    std::size_t longest = 1;
    for (std::string_view c : captions) longest = std::max(longest, c.size());
    return std::min(height * 0.4f, (width - 24) / (0.72f * static_cast<float>(longest)));
}

ui::Button& button(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos,
                   frontend::HomeScreen& home, const std::string& operation, std::string english,
                   std::string portuguese, std::vector<Value> args, Vec4 colour, float font_size) {
    GameObject& o = placed(w, std::move(name), parent, anchor, size, pos);
    auto& face = o.add_component<ui::Image>();
    face.color = colour;
    face.sprite = button_face(size);
    auto& b = o.add_component<ui::Button>();
    b.bind(home, "HomeScreen." + operation, std::move(args));
    if (!english.empty()) {
        const float font =
            font_size > 0 ? font_size : caption_size(size.x, size.y, {english, portuguese});
        ui::Text& caption = label(w, "Label", o.transform(), {0.5f, 0.5f}, size, {0, 0}, font,
                                  std::move(english), std::move(portuguese));
        caption.font_style = ui::FontStyle::Bold;
        lift(caption);
    }
    return b;
}

ui::InputField& text_field(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size,
                           Vec2 pos, std::string hint_english, std::string hint_portuguese) {
    GameObject& o = placed(w, std::move(name), parent, anchor, size, pos);
    o.add_component<ui::Image>().color = {0.97f, 0.96f, 0.92f, 1};
    auto& field = o.add_component<ui::InputField>();
    field.character_limit = 16;
    field.caret_color = {0.1f, 0.1f, 0.15f, 1};
    field.caret_width = 4;
    const Vec2 inner{size.x - 50, size.y};
    const float font = size.y * 0.5f;
    ui::Text& typed = label(w, "Text", o.transform(), {0.5f, 0.5f}, inner, {0, 0}, font, "");
    typed.alignment = ui::TextAnchor::MiddleLeft;
    typed.color = {0.08f, 0.08f, 0.12f, 1};
    field.text_component = &typed;
    ui::Text& hint = label(w, "Placeholder", o.transform(), {0.5f, 0.5f}, inner, {0, 0}, font,
                           std::move(hint_english), std::move(hint_portuguese));
    hint.alignment = ui::TextAnchor::MiddleLeft;
    hint.color = {0.45f, 0.45f, 0.5f, 1};
    field.placeholder = &hint.game_object();
    return field;
}

GameObject& overlay(World& w, std::string name, frontend::HomeScreen& home, Vec2 size,
                    std::string title_english, std::string title_portuguese, int sort_order) {
    GameObject& root = canvas(w, name, sort_order, false, {0, 0, 0, 0.6f});
    GameObject& panel = placed(w, "Panel", root.transform(), {0.5f, 0.5f}, size);
    auto& face = panel.add_component<ui::Image>();
    face.color = kPanelColour;
    face.sprite = panel_face(size);
    // Clear of the close button in the corner.
    label(w, "Title", panel.transform(), {0.5f, 1}, {size.x - 320, 100}, {0, -50}, 64,
          std::move(title_english), std::move(title_portuguese));
    button(w, "Close_BT", panel.transform(), {1, 1}, {90, 90}, {-60, -60}, home, "BT_Close_Overlay",
           "X", {}, {Value(name)}, kBackColour);
    return panel;
}

}  // namespace manja::scenes::home_ui
