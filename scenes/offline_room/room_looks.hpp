#pragma once
// The few widgets the offline room's screens are built from, on the 1920 x 1080 reference
// screen: a placed object, a text, a picture, a button with a caption.

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/math.hpp"
#include "platform/ui/text.hpp"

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
}  // namespace manja::ui

namespace manja::scenes::room {

inline const Vec4 kPanel{0.05f, 0.08f, 0.14f, 0.88f};
inline const Vec4 kButton{0.95f, 0.62f, 0.12f, 1};
inline const Vec4 kGold{1, 0.85f, 0.3f, 1};

// Anchored at `anchor` of the parent, pivot there too.
GameObject& placed(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos);

// A plain text: never read as markup, so a player's name shows as typed.
ui::Text& text(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos,
               float font, ui::TextAnchor align, std::string_view value = {});

ui::Image& picture(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos,
                   std::shared_ptr<const art::Image> sprite);

// A filled button with its caption; the caller binds it.
ui::Button& button(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos,
                   std::string_view caption, float font = 44);

}  // namespace manja::scenes::room
