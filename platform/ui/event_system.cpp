/*
 * Turns touches into presses, drags, clicks and focus changes on controls. begin_frame refreshes
 * the screen size, drops a stale focus, plays the touches through the pointer methods and delivers
 * text last, so typing reaches a field focused in the same frame. A press hit tests and stores
 * what it found in a slot of pointers_; moves work from that slot without a new hit test, and a
 * release tests again to decide on a click. Controls are kept as weak handles and locked again at
 * use, because one can be destroyed while a finger holds it.
 */
#include "platform/ui/event_system.hpp"

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/layout_walk.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/selectable.hpp"

namespace manja::ui {
namespace {

constexpr float kDragThreshold = 10;  // pixels on a 1080-pixel-high screen

// What handles a touch on `o`: the first control on it or above it, and the first that takes
// drags (a slider, or a scroll list).
struct Handlers {
    Selectable* press = nullptr;
    Element* drag = nullptr;
    InputField* field = nullptr;
};

// Walks from the hit object to the root and fills press and drag independently, so a button inside
// a list yields the button as press and the list as drag. The nearest taker of drags wins: a
// slider in a list keeps the list from scrolling under it.
Handlers handlers_for(GameObject* o) {
    Handlers h;
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->game_object().components()) {
            if (c->destroy_pending() || !c->enabled()) continue;
            if (auto* s = dynamic_cast<Selectable*>(c.get())) {
                if (!h.press) {
                    h.press = s;
                    // Null for other controls, so field is either the same object as press or
                    // nothing.
                    h.field = dynamic_cast<InputField*>(s);
                }
                if (!h.drag && s->drags()) h.drag = s;
            } else if (auto* sr = dynamic_cast<ScrollRect*>(c.get())) {
                if (!h.drag) h.drag = sr;
            }
        }
        if (h.press && h.drag) break;
    }
    return h;
}

// Compares objects along the parent chain, so a release over a child graphic of the pressed
// control, such as its label, still counts as over the control.
bool chain_has(GameObject* o, const Element* e) {
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
        if (&t->game_object() == &e->game_object()) return true;
    }
    return false;
}

}  // namespace

EventSystem::EventSystem() {
    targets_.reserve(256);
    canvases_.reserve(16);
}

void EventSystem::attach(World& world) {
    world.add_system(*this);
    world.services().provide<EventSystem>(this);
}

void EventSystem::detach(World& world) {
    world.remove_system(*this);
    // Another event system may have taken over the service since; its entry must stay.
    if (world.services().find<EventSystem>() == this)
        world.services().provide<EventSystem>(nullptr);
}

void EventSystem::set_screen_size(int width, int height) {
    own_width_ = width > 0 ? width : 1920;
    own_height_ = height > 0 ? height : 1080;
    width_ = own_width_;
    height_ = own_height_;
}

// Starts from the own size again, so a size once read from input does not linger when input stops
// knowing it. Input's size counts only when both sides are positive.
void EventSystem::screen_from(World& world) {
    width_ = own_width_;
    height_ = own_height_;
    if (const Input* in = world.services().find<Input>()) {
        if (in->screen_width() > 0 && in->screen_height() > 0) {
            width_ = in->screen_width();
            height_ = in->screen_height();
        }
    }
}

// Scales with height to keep the same share of the screen: 10 pixels at 1080 high, 20 at 2160.
float EventSystem::drag_threshold() const {
    return kDragThreshold * static_cast<float>(height_) / 1080.0f;
}

EventSystem::Pointer* EventSystem::find(TouchId id) {
    for (Pointer& p : pointers_) {
        if (p.used && p.id == id) return &p;
    }
    return nullptr;
}

const EventSystem::Pointer* EventSystem::find(TouchId id) const {
    for (const Pointer& p : pointers_) {
        if (p.used && p.id == id) return &p;
    }
    return nullptr;
}

// Rebuilds targets_ in walk order, which hit relies on when it reads from the end. The entries
// hold raw object pointers, so use them right after collecting.
void EventSystem::collect_targets(World& world) {
    targets_.clear();
    Canvas::collect(world, canvases_);
    const WalkSettings settings{width_, height_, world.unscaled_time()};
    for (Canvas* canvas : canvases_) {
        walk_canvas(*canvas, settings, [&](const ElementState& s, std::span<Element* const> els) {
            if (!s.blocks_raycasts) return;
            for (Element* e : els) {
                const auto* g = dynamic_cast<const Graphic*>(e);
                if (!g || !g->raycast_target) continue;
                targets_.push_back({s.object, s.to_screen, s.rect, s.clipped, s.clip});
                // One entry per object is enough, since the object is what a hit returns.
                break;
            }
        });
    }
}

GameObject* EventSystem::hit(Vec2 screen) const {
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        // The clip is in screen pixels and the rect in the element's own space, hence two tests;
        // mapping the point back makes a rotated element match its real outline.
        if (it->clipped && !it->clip.contains(screen)) continue;
        Vec2 local;
        if (!it->to_screen.invert(screen, local)) continue;
        if (it->rect.contains(local)) return it->object;
    }
    return nullptr;
}

GameObject* EventSystem::raycast(World& world, Vec2 screen) {
    screen_from(world);
    collect_targets(world);
    return hit(screen);
}

// Tells where the touch went down; later moves do not change it. Unknown ids give false.
bool EventSystem::pointer_over_ui(TouchId id) const {
    const Pointer* p = find(id);
    return p && p->over_ui;
}

InputField* EventSystem::focused() const {
    auto* f = lock_element<InputField>(focused_);
    return f && f->is_focused() && f->active_and_enabled() ? f : nullptr;
}

// Empties focused_ before calling unfocus, so a call to focused() from there finds no field
// instead of the one being left.
void EventSystem::set_focus(InputField* field) {
    auto* old = lock_element<InputField>(focused_);
    if (old == field) return;
    focused_.reset();
    if (old) old->unfocus();
    if (field) {
        focused_ = field->handle();
        field->focus();
    }
}

void EventSystem::pointer_down(World& world, TouchId id, Vec2 screen) {
    // A second press with an id still down ends the first one, which keeps ids unique among used
    // slots.
    if (find(id)) pointer_cancel(world, id);
    Pointer* p = nullptr;
    for (Pointer& slot : pointers_) {
        if (!slot.used) {
            p = &slot;
            break;
        }
    }
    // With all slots taken the touch is dropped; its later events find no slot and return.
    if (!p) return;
    *p = Pointer{};
    p->used = true;
    p->id = id;
    p->down_at = p->last = screen;

    GameObject* o = raycast(world, screen);
    p->over_ui = o != nullptr;
    const Handlers h = handlers_for(o);
    // Runs whether or not the new control is interactable, so pressing a disabled button or empty
    // space ends the edit too. Pressing the focused field itself keeps it.
    if (InputField* f = focused(); f && f != h.field) set_focus(nullptr);
    if (h.press && h.press->is_interactable()) {
        h.press->pointer_down(screen);
        p->pressed = h.press->handle();
        if (h.field && !h.field->read_only) set_focus(h.field);
    }
    if (h.drag) {
        // If the nearest taker of drags is a control other than the pressed one, nothing is
        // dragged: a list further up is not tried.
        const auto* s = dynamic_cast<Selectable*>(h.drag);
        // A control that drags takes only its own presses.
        if (!s || s == h.press) p->dragger = h.drag->handle();
    }
}

void EventSystem::pointer_move(World& world, TouchId id, Vec2 screen) {
    Pointer* p = find(id);
    if (!p) return;
    const Vec2 delta = screen - p->last;
    p->last = screen;
    Element* drag = lock_element<Element>(p->dragger);
    if (!drag) return;
    if (auto* s = dynamic_cast<Selectable*>(drag)) {
        // A slider that was not interactable when pressed has no pressed handle, so this
        // comparison fails and it stays put.
        if (lock_element<Selectable>(p->pressed) == s) s->pointer_drag(screen);
        return;
    }
    // handlers_for offers only a Selectable or a ScrollRect as drag, so what remains here is a
    // list.
    auto* list = static_cast<ScrollRect*>(drag);
    if (!p->scrolling) {
        // Measured straight from the press point, so small jitter does not add up to a scroll.
        if (glm::length(screen - p->down_at) < drag_threshold()) return;
        p->scrolling = true;
        list->begin_drag();
        // The drag belongs to the list now: the pressed control lets go without a click.
        if (auto* pressed = lock_element<Selectable>(p->pressed)) pressed->pointer_up();
        p->pressed.reset();
        // The first step carries the whole way since the press. On a 1080-high screen, going from
        // y 100 to 106 does nothing; on to 112 hands the list 12, not 6. Later moves pass just
        // their own delta.
        list->drag(screen - p->down_at, static_cast<float>(world.unscaled_delta_time()));
        return;
    }
    list->drag(delta, static_cast<float>(world.unscaled_delta_time()));
}

void EventSystem::pointer_up(World& world, TouchId id, Vec2 screen) {
    Pointer* p = find(id);
    if (!p) return;
    // Plays the last stretch as a move first. It may cross the threshold and start a scroll, which
    // clears pressed, so it has to come before the click is decided.
    if (screen != p->last) pointer_move(world, id, screen);
    if (auto* pressed = lock_element<Selectable>(p->pressed)) {
        pressed->pointer_up();
        if (!p->scrolling && chain_has(raycast(world, screen), pressed)) pressed->pointer_click();
    }
    if (p->scrolling) {
        if (auto* list = dynamic_cast<ScrollRect*>(lock_element<Element>(p->dragger))) {
            list->end_drag();
        }
    }
    *p = Pointer{};
}

// Lets go like pointer_up, but with no final move and no click.
void EventSystem::pointer_cancel(World&, TouchId id) {
    Pointer* p = find(id);
    if (!p) return;
    if (auto* pressed = lock_element<Selectable>(p->pressed)) pressed->pointer_up();
    if (p->scrolling) {
        if (auto* list = dynamic_cast<ScrollRect*>(lock_element<Element>(p->dragger))) {
            list->end_drag();
        }
    }
    *p = Pointer{};
}

void EventSystem::deliver(const TextEntry& entry) {
    for (const TextEvent& e : entry.events()) {
        // Looked up for each event because Submit clears the focus: of text, Submit, text, the
        // last piece is dropped.
        InputField* f = focused();
        if (!f) return;
        if (e.kind == TextEvent::Kind::Text) {
            f->insert(entry.text(e));
        } else if (e.edit == TextEdit::Submit) {
            set_focus(nullptr);
        } else {
            f->edit(e.edit);
        }
    }
}

void EventSystem::begin_frame(World& world) {
    screen_from(world);
    // A field that went away or was hidden ends its edit.
    if (auto* f = lock_element<InputField>(focused_); f && !f->active_and_enabled()) {
        set_focus(nullptr);
    } else if (!f) {
        focused_.reset();
    }
    const Input* in = world.services().find<Input>();
    if (!in) return;
    for (const Touch& t : in->touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                pointer_down(world, t.id, t.position);
                break;
            case TouchPhase::Moved:
                pointer_move(world, t.id, t.position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                pointer_up(world, t.id, t.position);
                break;
            case TouchPhase::Canceled:
                pointer_cancel(world, t.id);
                break;
        }
    }
    deliver(in->text_entry());
}

}  // namespace manja::ui
