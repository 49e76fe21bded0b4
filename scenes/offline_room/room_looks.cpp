#include "scenes/offline_room/room_widgets.hpp"

#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace manja::scenes::room {

GameObject& placed(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size,
                   Vec2 pos) {
    GameObject& o = w.create(std::move(name), &parent);
    o.add_component<ui::RectTransform>().place(anchor, size, pos);
    return o;
}

ui::Text& text(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos,
               float font, ui::TextAnchor align, std::string_view value) {
    GameObject& o = placed(w, std::move(name), parent, anchor, size, pos);
    auto& t = o.add_component<ui::Text>(std::string(value));
    t.font_size = font;
    t.alignment = align;
    t.rich_text = false;
    t.raycast_target = false;
    return t;
}

ui::Image& picture(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos,
                   std::shared_ptr<const art::Image> sprite) {
    GameObject& o = placed(w, std::move(name), parent, anchor, size, pos);
    auto& img = o.add_component<ui::Image>();
    img.sprite = std::move(sprite);
    img.raycast_target = false;
    return img;
}

ui::Button& button(World& w, std::string name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 pos,
                   std::string_view caption, float font) {
    GameObject& o = placed(w, name, parent, anchor, size, pos);
    o.add_component<ui::Image>().color = kButton;
    auto& b = o.add_component<ui::Button>();
    text(w, name + "_TXT", o.transform(), {0.5f, 0.5f}, size, {0, 0}, font,
         ui::TextAnchor::MiddleCenter, caption);
    return b;
}

}  // namespace manja::scenes::room
