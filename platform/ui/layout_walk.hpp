#pragma once
// The walk over a canvas that places every active UI object and hands it to a visitor: the
// draw-list builder and the touch handling both use it, so what is drawn is what is touched.

#include <array>
#include <span>

#include "platform/core/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace manja::ui {

struct WalkSettings {
    int screen_width = 0;
    int screen_height = 0;
    double time = 0;
};

namespace detail {

// Elements of one object; more than this many on one object is not a UI anyone builds.
constexpr std::size_t kMaxElements = 16;

inline std::size_t gather_elements(const GameObject& o, std::array<Element*, kMaxElements>& out) {
    std::size_t n = 0;
    for (const auto& c : o.components()) {
        if (n == kMaxElements) break;
        if (c->destroy_pending() || !c->enabled()) continue;
        if (auto* e = dynamic_cast<Element*>(c.get())) out[n++] = e;
    }
    return n;
}

inline Placement own_placement(const Transform& t) {
    Placement p;
    const Vec3 s = t.local_scale();
    p.scale = {s.x, s.y};
    const Quat q = t.local_rotation();
    if (q != Quat(1, 0, 0, 0)) p.rotation = t.local_euler_angles().z;
    return p;
}

template <class Visit>
void walk_object(GameObject& o, const ElementState& parent, bool is_root, Visit& visit) {
    std::array<Element*, kMaxElements> elements{};
    const std::size_t n = gather_elements(o, elements);
    const std::span<Element* const> list(elements.data(), n);

    ElementState s = parent;
    s.object = &o;
    s.rect_transform = nullptr;
    Vec2 pivot_position = parent.rect.center();
    Rect rect{-parent.rect.size * 0.5f, parent.rect.size};
    Placement place = is_root ? Placement{} : own_placement(o.transform());
    for (Element* e : list) {
        if (RectTransform* rt = e->as_rect_transform()) {
            if (!is_root && !s.rect_transform) {
                s.rect_transform = rt;
                rt->compute(parent.rect, pivot_position, rect);
                rt->set_parent_to_screen(parent.to_screen);
            }
        }
        e->modify(place);
    }
    if (!is_root) {
        s.rect = rect;
        s.to_screen = parent.to_screen *
                      Affine2::place(pivot_position + place.offset, place.rotation, place.scale);
    }
    s.alpha = parent.alpha * place.alpha;
    s.interactable = parent.interactable && place.interactable;
    s.blocks_raycasts = parent.blocks_raycasts && place.blocks_raycasts;

    for (Element* e : list) e->laid_out(s);
    visit(s, list);

    ElementState child = s;
    if (place.clip_children) {
        const ScreenRect box = screen_bounds(s.to_screen, s.rect);
        child.clip = s.clipped ? s.clip.intersect(box) : box;
        child.clipped = true;
    }
    // Children may be added while visiting (a list opening); walk by index.
    const Transform& t = o.transform();
    for (std::size_t i = 0; i < t.child_count(); ++i) {
        GameObject& c = t.child(i)->game_object();
        if (!c.active_self() || c.destroy_pending()) continue;
        walk_object(c, child, false, visit);
    }
}

}  // namespace detail

// Visits `canvas`'s object and every active object below it, parents before children, children
// in sibling order: visit(const ElementState&, std::span<Element* const> elements).
template <class Visit>
void walk_canvas(Canvas& canvas, const WalkSettings& settings, Visit&& visit) {
    const float scale = canvas.scale_for(settings.screen_width, settings.screen_height);
    ElementState root;
    root.canvas = &canvas;
    root.canvas_scale = scale;
    root.time = settings.time;
    root.rect = canvas.rect_for(settings.screen_width, settings.screen_height);
    root.to_screen = Affine2{{scale, 0}, {0, scale}, {0, 0}};
    detail::walk_object(canvas.game_object(), root, true, visit);
}

}  // namespace manja::ui
