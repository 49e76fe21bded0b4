/*
 * Makes the basic interface objects in layers: one pair of helpers creates an object with a placed
 * or stretched rect, and the picture, text, button and slider helpers add their components to
 * that. The plain and one-line texts are the ordinary text with one setting changed. Two helpers
 * work on an existing object instead and reuse the component it already has. The references
 * returned point into components owned by their objects, so they must not outlive them.
 */
#include "scenes/common/widgets.hpp"

#include <algorithm>
#include <utility>

#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace manja::scenes::widgets {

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

ui::RectTransform& rect(GameObject& o, Vec2 anchor, Vec2 size, Vec2 position) {
    auto* rt = o.get_component<ui::RectTransform>();
    // Looks before adding, so an object that already has a rect is moved rather than given a
    // second one.
    if (!rt) rt = &o.add_component<ui::RectTransform>();
    rt->place(anchor, size, position);
    return *rt;
}

ui::Image& face(GameObject& o, Vec4 colour, Sprite sprite) {
    // Adds a new image without looking for an existing one, so call this once per object.
    auto& img = o.add_component<ui::Image>();
    img.color = colour;
    img.sprite = std::move(sprite);
    return img;
}

ui::Image& picture(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size,
                   Vec2 position, Sprite sprite) {
    GameObject& o = placed(w, std::move(name), parent, anchor, size, position);
    auto& img = o.add_component<ui::Image>();
    img.sprite = std::move(sprite);
    img.raycast_target = false;
    return img;
}

ui::Text& text(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 position,
               float font_size, ui::TextAnchor align, std::string_view value) {
    GameObject& o = placed(w, std::move(name), parent, anchor, size, position);
    auto& t = o.add_component<ui::Text>(std::string(value));
    t.font_size = font_size;
    t.alignment = align;
    return t;
}

ui::Text& plain_text(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size,
                     Vec2 position, float font_size, ui::TextAnchor align, std::string_view value) {
    ui::Text& t = text(w, std::move(name), parent, anchor, size, position, font_size, align, value);
    t.rich_text = false;
    return t;
}

ui::Text& label(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size,
                Vec2 position, float font_size, std::string_view value, ui::TextAnchor align) {
    ui::Text& t = text(w, std::move(name), parent, anchor, size, position, font_size, align, value);
    t.horizontal_overflow = ui::HorizontalOverflow::Overflow;
    return t;
}

// On a reused text the font size, alignment, colour and overflow are overwritten even when the
// string is kept, so leaving out the colour resets it to white.
ui::Text& label_on(GameObject& o, std::string_view value, float font_size, ui::TextAnchor align,
                   Vec4 colour) {
    auto* t = o.get_component<ui::Text>();
    if (!t) t = &o.add_component<ui::Text>();
    if (!value.empty()) t->set_text(value);
    t->font_size = font_size;
    t->alignment = align;
    t->color = colour;
    t->horizontal_overflow = ui::HorizontalOverflow::Overflow;
    return *t;
}

// The offset follows the font size: at 50 the shadow is shifted by 2 and -2.5 units. Set font_size
// first, as a later change does not move the shadow.
void lift(ui::Text& text) {
    text.shadow_color = {0, 0, 0, 0.45f};
    text.shadow_offset = {text.font_size * 0.04f, -text.font_size * 0.05f};
}

float caption_size(float width, float height, std::initializer_list<std::string_view> captions) {
    // Starting at 1 keeps the division below valid when there are no captions or only empty ones.
    // Lengths are in bytes, so an accented letter in UTF-8 counts as more than one and makes the
    // result smaller.
    std::size_t longest = 1;
    for (std::string_view c : captions) longest = std::max(longest, c.size());
    // Allows 0.72 of the font size per byte and keeps 24 units of the width free. For a 300 by 100
    // button, 8 bytes allow 276 / 5.76 = 47.9, so the height limit of 40 wins; 12 bytes give 276 /
    // 8.64 = 31.9. The width must exceed 24 for a positive size.
    return std::min(height * 0.4f, (width - 24) / (0.72f * static_cast<float>(longest)));
}

ui::Button& button(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size,
                   Vec2 position, Vec4 colour, Sprite sprite) {
    GameObject& o = placed(w, std::move(name), parent, anchor, size, position);
    face(o, colour, std::move(sprite));
    return o.add_component<ui::Button>();
}

ui::Slider& slider(World& w, GameObject& track, Vec4 fill_colour, Sprite fill_sprite) {
    auto& s = track.add_component<ui::Slider>();
    GameObject& fill = filled(w, "Fill", track.transform());
    face(fill, fill_colour, std::move(fill_sprite));
    // Not null here, because filled() has just added the rect.
    s.fill_rect = fill.get_component<ui::RectTransform>();
    return s;
}

}  // namespace manja::scenes::widgets
