/*
 * Holds the chosen index and builds the open list from ordinary UI objects. show() puts a blocker
 * and a list directly under the root canvas; a click on an item goes through choose() to
 * set_value(), and a click on the blocker goes to hide(). list_ doubles as the expanded flag, so
 * hide() must reset it together with the objects it destroys.
 */
#include "platform/ui/dropdown.hpp"

#include <algorithm>

#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace manja::ui {
namespace {

constexpr float kTextInset = 20;

// Keeps climbing after the first hit, because a canvas inside another is part of the outer one and
// the outermost sets the units.
Canvas* root_canvas(GameObject& o) {
    Canvas* found = nullptr;
    for (Transform* t = &o.transform(); t; t = t->parent()) {
        if (auto* c = t->game_object().get_component<Canvas>()) found = c;
    }
    return found;
}

}  // namespace

int Dropdown::clamp(int index) const {
    // With no options the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::set_value(int index) {
    index = clamp(index);
    // Compared after clamping: with three options and the last chosen, asking for 7 becomes 2 and
    // runs nothing.
    if (index == value_) return;
    // Stored before the callbacks run, so they read the new choice from value().
    value_ = index;
    if (on_changed_) on_changed_(value_);
    action_.run(*this, "drop-down");
}

void Dropdown::set_value_without_notify(int index) {
    value_ = clamp(index);
}

void Dropdown::laid_out(const ElementState& s) {
    Selectable::laid_out(s);
    if (caption) {
        // Clamped again because options is public and may have shrunk since the choice was made;
        // value_ itself is left alone.
        const int v = clamp(value_);
        caption->set_text(options.empty() ? std::string() : options[static_cast<std::size_t>(v)]);
    }
}

void Dropdown::pointer_click() {
    if (!is_interactable()) return;
    if (is_expanded()) {
        hide();
    } else {
        show();
    }
}

void Dropdown::choose(int index) {
    // Closing first means the change callbacks find the list gone and may alter the options or
    // open it again.
    hide();
    set_value(index);
}

void Dropdown::show() {
    if (is_expanded() || options.empty()) return;
    Canvas* canvas = root_canvas(game_object());
    const auto* own = get_component<RectTransform>();
    // The position comes from the last layout, so a drop-down not yet laid out cannot open; the
    // scale is divided by below.
    if (!canvas || !own || !own->laid_out_once() || own->canvas_scale() <= 0) return;

    // Where the drop-down is, in the units of the root canvas (which starts at the screen's
    // corner).
    const float scale = own->canvas_scale();
    const ScreenRect box = own->screen_bounds();
    const Vec2 lo{box.x0 / scale, box.y0 / scale};
    const Vec2 hi{box.x1 / scale, box.y1 / scale};
    const float height = item_height * static_cast<float>(options.size());
    // Five options at 70 units need 350; with the lower edge at 300 that would reach -50, so the
    // list opens upward.
    const bool below = lo.y - height >= 0;

    World& w = world();
    Transform& root = canvas->transform();
    const std::string& name = game_object().name();

    // A transparent image stretched over the canvas, whose button closes the list on a click
    // outside it.
    GameObject& blocker = w.create(name + " Blocker", &root);
    blocker.add_component<RectTransform>().stretch();
    blocker.add_component<Image>().color = Vec4(0);
    auto& close = blocker.add_component<Button>();
    close.transition = Transition::None;
    close.bind([this] { hide(); });

    GameObject& list = w.create(name + " List", &root);
    auto& frame = list.add_component<RectTransform>();
    frame.anchor_min = frame.anchor_max = Vec2(0);
    // The pivot is the list corner that touches the drop-down: top-left when hanging below it,
    // bottom-left when standing on top.
    frame.pivot = below ? Vec2(0, 1) : Vec2(0, 0);
    frame.anchored_position = below ? lo : Vec2(lo.x, hi.y);
    frame.size_delta = {hi.x - lo.x, height};
    auto& back = list.add_component<Image>();
    back.sprite = list_sprite;
    back.color = list_color;

    blocker_ = &blocker;
    list_ = &list;
    items_.clear();
    for (std::size_t i = 0; i < options.size(); ++i) {
        GameObject& item =
            w.create("Item " + std::to_string(i) + ": " + options[i], &list.transform());
        auto& place = item.add_component<RectTransform>();
        place.set_anchors({0, 1}, {1, 1});
        place.pivot = {0.5f, 1};
        place.size_delta = {0, item_height};
        // Items hang from the list's top edge with y pointing up, so item 2 at the default height
        // sits at -140.
        place.anchored_position = {0, -item_height * static_cast<float>(i)};
        item.add_component<Image>().color =
            static_cast<int>(i) == value_ ? chosen_item_color : Vec4(1, 1, 1, 0);
        const int index = static_cast<int>(i);
        item.add_component<Button>().bind([this, index] { choose(index); });

        GameObject& label = w.create("Label", &item.transform());
        label.add_component<RectTransform>().stretch({kTextInset, 0}, {kTextInset, 0});
        auto& text = label.add_component<Text>(options[i]);
        text.font_size = font_size;
        text.color = item_text_color;
        text.alignment = TextAnchor::MiddleLeft;
        // Options appear exactly as written, with any tags shown as text.
        text.rich_text = false;
        items_.push_back(&item);
    }
}

// Does nothing when already closed. Disabling or destroying the drop-down calls it too, since the
// list lives under the root canvas and would otherwise stay behind.
void Dropdown::hide() {
    if (blocker_) world().destroy(*blocker_);
    if (list_) world().destroy(*list_);
    blocker_ = list_ = nullptr;
    items_.clear();
}

}  // namespace manja::ui
