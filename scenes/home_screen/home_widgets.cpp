/*
 * Builds the home scene's widgets by layering the home controller's needs over the common kit. The
 * helpers create an object under a parent, fit its components and hand back a reference for the
 * caller to adjust, while the world keeps ownership. label() adds the language switch, button()
 * adds the binding and a caption made with label(), and overlay() combines canvas(), label() and
 * button() into a dialog. Buttons name their operation as "HomeScreen.<operation>", so the
 * matching entry must be in the registry.
 */
#include "scenes/home_screen/home_widgets.hpp"

#include "scenes/home_screen/button_faces.hpp"

#include <utility>

#include "frontend/home_screen.hpp"
#include "frontend/theme_components.hpp"
#include "platform/art/art_library.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"

namespace manja::scenes::home_ui {

// One library serves all callers. It is constructed on the first call and lives until the program
// ends, so references into it stay usable across scenes.
art::ArtLibrary& home_art() {
    static art::ArtLibrary art;
    return art;
}

// A backdrop with zero alpha adds no object at all, leaving the canvas clear. With an alpha such
// as the 0.6 used by overlay(), a filled child is made first, ahead of whatever the caller adds.
GameObject& canvas(World& w, std::string name, int sort_order, bool shown, Vec4 backdrop) {
    GameObject& o = w.create(std::move(name));
    o.add_component<ui::Canvas>().sort_order = sort_order;
    if (backdrop.a > 0) {
        widgets::face(widgets::filled(w, "Backdrop", o.transform()), backdrop);
    }
    o.set_active(shown);
    return o;
}

// Without a Portuguese text no Language_script is attached, so the words stay as given. Labels
// that are filled in at run time depend on that, as nothing then rewrites them on a language
// change.
ui::Text& label(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos,
                float font_size, std::string english, std::string portuguese) {
    // `english` is copied here, not moved, because the language script below still needs it.
    ui::Text& t = widgets::label(w, std::move(name), parent, anchor, size, pos, font_size, english);
    if (!portuguese.empty()) {
        auto& lang = t.game_object().add_component<frontend::Language_script>();
        lang.Str_English = std::move(english);
        lang.Str_Portuguese = std::move(portuguese);
    }
    return t;
}

// Creates the button with a face chosen for its size, binds the operation with its arguments, then
// adds the caption. An empty `english` gives a button with no caption, whatever the Portuguese
// text says. Callers may bind further operations on the returned button.
ui::Button& button(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos,
                   frontend::HomeScreen& home, const std::string& operation, std::string english,
                   std::string portuguese, std::vector<Value> args, Vec4 colour, float font_size) {
    ui::Button& b =
        widgets::button(w, std::move(name), parent, anchor, size, pos, colour, button_face(size));
    GameObject& o = b.game_object();
    b.bind(home, "HomeScreen." + operation, std::move(args));
    if (!english.empty()) {
        // The size has to be worked out before the label takes both texts by move. A positive
        // `font_size` wins; the default of 0 asks for a size that suits both languages.
        const float font =
            font_size > 0 ? font_size : caption_size(size.x, size.y, {english, portuguese});
        ui::Text& caption = label(w, "Label", o.transform(), {0.5f, 0.5f}, size, {0, 0}, font,
                                  std::move(english), std::move(portuguese));
        caption.font_style = ui::FontStyle::Bold;
        lift(caption);
    }
    return b;
}

// Builds the box, then two labels of equal size over each other: one for the typed text and one
// for the hint. The field keeps pointers to both.
ui::InputField& text_field(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size,
                           Vec2 pos, std::string hint_english, std::string hint_portuguese) {
    GameObject& o = placed(w, std::move(name), parent, anchor, size, pos);
    o.add_component<ui::Image>().color = {0.97f, 0.96f, 0.92f, 1};
    auto& field = o.add_component<ui::InputField>();
    // A starting limit that callers can change on the returned field; the private room's code
    // field lowers it to 4.
    field.character_limit = 16;
    field.caret_color = {0.1f, 0.1f, 0.15f, 1};
    field.caret_width = 4;
    // Leaves 25 units free at each side, and the font is half the height: a 520 by 90 field gets
    // text 470 wide at size 45.
    const Vec2 inner{size.x - 50, size.y};
    const float font = size.y * 0.5f;
    // Made with no Portuguese text on purpose of the field: a language script here would compete
    // with what the player types.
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

// The window carries the image, the mask and the scrolling, while the content is a child that
// starts with the window's width and no height. The content is returned, not the window, so reach
// the window through its parent.
ui::RectTransform& scrolled_list(World& w, std::string name, std::string content_name,
                                 Transform& parent, Vec2 size, Vec2 pos) {
    GameObject& view = placed(w, std::move(name), parent, {0.5f, 1}, size, pos);
    view.add_component<ui::Image>().color = {0.04f, 0.06f, 0.12f, 0.8f};
    view.add_component<ui::RectMask>();
    GameObject& content =
        placed(w, std::move(content_name), view.transform(), {0.5f, 1}, {size.x, 0});
    auto& crt = *content.get_component<ui::RectTransform>();
    // With the pivot on the top edge, a growing content extends downwards and its first row stays
    // put.
    crt.pivot = {0.5f, 1};
    auto& scroll = view.add_component<ui::ScrollRect>();
    scroll.content = &crt;
    // The viewport is the same rectangle that carries the mask, so what is clipped and what is
    // scrolled agree.
    scroll.viewport = view.get_component<ui::RectTransform>();
    scroll.horizontal = false;
    return crt;
}

// Returns the panel, while the object to show or hide is its parent canvas, which starts hidden.
// The title's width is the panel's less 320, so 1100 gives 780; a panel has to be wider than 320
// for a title to have room.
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
    // `name` goes along as the argument that tells BT_Close_Overlay which canvas is meant, which
    // is why it was copied and not moved into canvas() above.
    button(w, "Close_BT", panel.transform(), {1, 1}, {90, 90}, {-60, -60}, home, "BT_Close_Overlay",
           "X", {}, {Value(name)}, kBackColour);
    return panel;
}

}  // namespace manja::scenes::home_ui
