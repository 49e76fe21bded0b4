#pragma once
// A world with one canvas and helpers to put rects on it.

#include <string>

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/build_draw_list.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace manja::ui::test {

struct UiScene {
    World world;
    GameObject& canvas_object = world.create("Canvas");
    Canvas& canvas = canvas_object.add_component<Canvas>();
    EventSystem events;

    UiScene() { events.attach(world); }
    ~UiScene() { events.detach(world); }

    // An object with a rect anchored at `anchor` (pivot there too), `size`, at `pos`.
    GameObject& rect(const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos = Vec2(0),
                     GameObject* parent = nullptr) {
        GameObject& o = world.create(name, &(parent ? *parent : canvas_object).transform());
        o.add_component<RectTransform>().place(anchor, size, pos);
        return o;
    }
    // The same with an image that takes touches.
    GameObject& panel(const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos = Vec2(0),
                      GameObject* parent = nullptr) {
        GameObject& o = rect(name, anchor, size, pos, parent);
        o.add_component<Image>();
        return o;
    }

    // A press and release at one screen point.
    void tap(Vec2 at, TouchId id = 1) {
        events.pointer_down(world, id, at);
        events.pointer_up(world, id, at);
    }
};

}  // namespace manja::ui::test
