#pragma once
// The offline room's colours, and its buttons: a flat orange face with a plain caption.

#include <string>
#include <string_view>

#include "platform/core/math.hpp"

namespace manja {
class World;
class Transform;
}  // namespace manja
namespace manja::ui {
class Button;
}

namespace manja::scenes::room {

inline const Vec4 kPanel{0.05f, 0.08f, 0.14f, 0.88f};
inline const Vec4 kButton{0.95f, 0.62f, 0.12f, 1};
inline const Vec4 kGold{1, 0.85f, 0.3f, 1};

// A filled button with its caption ("<name>_TXT"); the caller binds it.
ui::Button& button(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos,
                   std::string_view caption, float font = 44);

}  // namespace manja::scenes::room
