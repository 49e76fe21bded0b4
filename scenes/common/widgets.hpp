#pragma once
// The widgets every scene's screens are built from, in canvas units of the 1920 x 1080
// reference screen: placed rects, coloured faces and pictures, texts and buttons. Scenes add
// their own bindings and looks on top; a fix to how a widget is made lands here once.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/math.hpp"
#include "platform/ui/text_layout.hpp"

namespace manja {
class World;
class GameObject;
class Transform;
}  // namespace manja
namespace manja::art {
class Image;
}
namespace manja::ui {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace manja::ui

namespace manja::scenes::widgets {

using Sprite = std::shared_ptr<const art::Image>;

// A new object anchored at `anchor` of the parent, its pivot there too.
GameObject& placed(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size,
                   Vec2 position = Vec2(0));
// A new object stretched over the whole of its parent.
GameObject& filled(World& w, std::string name, Transform& parent);
// Places an object that may already have its rect (one the scene file declared).
ui::RectTransform& rect(GameObject& o, Vec2 anchor, Vec2 size, Vec2 position);

// A coloured face on `o`; with a sprite it is that picture tinted.
ui::Image& face(GameObject& o, Vec4 colour, Sprite sprite = {});
// A picture that touches pass through.
ui::Image& picture(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size,
                   Vec2 position, Sprite sprite);

// A text kept inside its rect's width (it wraps).
ui::Text& text(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 position,
               float font_size, ui::TextAnchor align, std::string_view value = {});
// The same, never read as markup, so a player's name shows as typed.
ui::Text& plain_text(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size,
                     Vec2 position, float font_size, ui::TextAnchor align,
                     std::string_view value = {});
// A one-line label that may run past its rect rather than wrap.
ui::Text& label(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size,
                Vec2 position, float font_size, std::string_view value = {},
                ui::TextAnchor align = ui::TextAnchor::MiddleCenter);
// Makes `o` such a label, or restyles the one it has; an empty `value` keeps its text.
ui::Text& label_on(GameObject& o, std::string_view value, float font_size, ui::TextAnchor align,
                   Vec4 colour = Vec4(1));

// A soft shadow under a light text that stands over the sky or a coloured button.
void lift(ui::Text& text);
// The caption size at which every one of `captions` fits a button `width` wide.
float caption_size(float width, float height, std::initializer_list<std::string_view> captions);

// A button's body: its face and the control, no caption; the caller binds it.
ui::Button& button(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size,
                   Vec2 position, Vec4 colour, Sprite sprite = {});

// A slider on `track`, which has its face: a child "Fill" stretched over it and tinted
// `fill_colour` (over `fill_sprite`, when given) shows the value.
ui::Slider& slider(World& w, GameObject& track, Vec4 fill_colour, Sprite fill_sprite = {});

}  // namespace manja::scenes::widgets
