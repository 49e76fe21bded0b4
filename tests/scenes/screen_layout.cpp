/*
 * Walks the canvases of a world as they would be laid out at a given screen size and reports what
 * a player would see as broken: things cut off, overlapping, or drawn over a dialog. check_layout
 * passes each visited element to a Collector, which turns visible texts, icons, panels and
 * controls into items with pixel boxes. A picture over the whole screen starts a new layer, and
 * only items of the last layer are judged. The collector must therefore finish before the items
 * are compared.
 */
#include "tests/scenes/screen_layout.hpp"

#include <algorithm>
#include <cstdio>
#include <span>

#include "platform/render/joystick_view.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/fonts.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_walk.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/text.hpp"

namespace manja::testing {
namespace {

// Boxes that meet edge to edge, or share a pixel of anti-aliasing, do not overlap.
constexpr float kSlack = 1.5f;
// A full-screen picture at least this opaque hides what is under it.
constexpr float kCoverAlpha = 0.3f;
// Pictures up to this size (canvas units) that take no touches are icons; larger ones are
// backgrounds that texts and controls are meant to sit on.
constexpr float kIconUnits = 240;
// Anything fainter than this counts as not there.
constexpr float kVisibleAlpha = 0.05f;
// From this alpha upwards a full-screen picture is a background instead of a dialog's shade, and a
// large picture is recorded as a panel.
constexpr float kOpaque = 0.95f;

// Names are gathered from the object up to its root and joined backwards, which gives paths such
// as "Online_Can/Room_Code_Display".
std::string path_of(const GameObject& o) {
    std::vector<const std::string*> names;
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        names.push_back(&t->game_object().name());
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += **it;
    }
    return path;
}

// The object itself counts as well as its parents, so a rule that names a panel applies to
// everything inside it.
bool on_path(const GameObject& o, std::string_view name) {
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        if (t->game_object().name() == name) return true;
    }
    return false;
}

// `upper` is `lower` or one of its parents.
bool contains(const GameObject& upper, const GameObject& lower) {
    for (const Transform* t = &lower.transform(); t; t = t->parent()) {
        if (&t->game_object() == &upper) return true;
    }
    return false;
}

bool has_active_children(const GameObject& o) {
    const Transform& t = o.transform();
    for (std::size_t i = 0; i < t.child_count(); ++i) {
        if (t.child(i)->game_object().active_self()) return true;
    }
    return false;
}

bool covers_screen(const ui::ScreenRect& b, int width, int height) {
    return b.x0 <= kSlack && b.y0 <= kSlack && b.x1 >= static_cast<float>(width) - kSlack &&
           b.y1 >= static_cast<float>(height) - kSlack;
}

bool overlap(const ui::ScreenRect& a, const ui::ScreenRect& b) {
    // Each box gives up the slack, so the shared strip must be wider than 3 pixels on both axes.
    // Boxes spanning 0 to 100 and 97 to 200 share exactly 3 and pass; starting the second at 96
    // makes them overlap.
    return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > 2 * kSlack &&
           std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > 2 * kSlack;
}

// The box of a label's drawn lines.
bool text_box(ui::Text& text, const ui::ElementState& s, ui::ScreenRect& out) {
    const ui::TextLayout* layout = text.layout(ui::Fonts::shared(), s.rect.size);
    if (!layout) return false;
    bool any = false;
    ui::Rect local;
    for (const ui::TextLine& line : layout->lines) {
        // Empty lines draw nothing and must not stretch the box.
        if (line.count == 0 || line.width <= 0) continue;
        // y grows upwards in the element's own space, so a line's lower edge is its top minus its
        // height.
        const Vec2 lo = s.rect.min + Vec2(line.left, line.top - line.height);
        const Vec2 hi = s.rect.min + Vec2(line.left + line.width, line.top);
        if (!any) {
            local = {lo, hi - lo};
            any = true;
            continue;
        }
        const Vec2 mn = glm::min(local.min, lo);
        const Vec2 mx = glm::max(local.max(), hi);
        local = {mn, mx - mn};
    }
    // With no drawn line, out is left untouched and the result is false, so callers must test the
    // result before using the box.
    if (any) out = ui::screen_bounds(s.to_screen, local);
    return any;
}

std::string describe(const ScreenItem& item) {
    std::string d = item.path;
    if (!item.shows.empty()) d += " \"" + item.shows + "\"";
    return d;
}

std::string pixels(const ui::ScreenRect& b) {
    char buffer[96];
    // Coordinates are rounded to whole pixels; snprintf cuts the text short if it would not fit
    // the buffer.
    std::snprintf(buffer, sizeof buffer, " [%.0f,%.0f-%.0f,%.0f]", b.x0, b.y0, b.x1, b.y1);
    return buffer;
}

// Keeps the current layer and dialog while elements arrive, and stamps both on each item it adds.
// Elements must therefore come in drawing order, or items would land on the wrong side of a cover.
class Collector {
  public:
    Collector(int width, int height, LayoutReport& report)
        : width_(width), height_(height), report_(report) {}

    void visit(const ui::ElementState& s, std::span<ui::Element* const> elements) {
        GameObject& o = *s.object;
        bool control = false;
        // Whether the object is a control must be known before its pictures are judged, because a
        // button's own picture is part of the button and not an icon beside it. That is why the
        // elements are gone through twice.
        for (ui::Element* e : elements) {
            if (e->as_rect_transform()) continue;
            if (dynamic_cast<ui::Selectable*>(e) || dynamic_cast<render::JoystickView*>(e)) {
                control = true;
            }
        }
        for (ui::Element* e : elements) {
            if (auto* text = dynamic_cast<ui::Text*>(e)) {
                add_text(*text, s);
            } else if (auto* graphic = dynamic_cast<ui::Graphic*>(e)) {
                add_picture(*graphic, s, control);
            }
        }
        if (control) {
            const ui::ScreenRect box = clip(s, ui::screen_bounds(s.to_screen, s.rect));
            // A touch area over the whole screen is a dialog's cover, not a control beside
            // the others.
            if (!box.empty() && !covers_screen(box, width_, height_)) {
                add(ScreenItem::Kind::Control, o, box, {});
            }
        }
    }

    // Items whose layer is lower than this final number lie behind a later cover.
    void finish() { report_.layers = layer_; }

  private:
    ui::ScreenRect clip(const ui::ElementState& s, ui::ScreenRect box) const {
        return s.clipped ? box.intersect(s.clip) : box;
    }

    void add_text(ui::Text& text, const ui::ElementState& s) {
        // The text's own alpha is multiplied by the inherited one: 0.2 under a group at 0.2 gives
        // 0.04, which is below the visible limit.
        if (text.text().empty() || text.color.a * s.alpha < kVisibleAlpha) return;
        ui::ScreenRect box;
        if (!text_box(text, s, box)) return;
        box = clip(s, box);
        if (!box.empty()) add(ScreenItem::Kind::Text, *s.object, box, text.text());
    }

    void add_picture(ui::Graphic& g, const ui::ElementState& s, bool control) {
        const float alpha = g.color.a * s.alpha;
        const ui::ScreenRect box = clip(s, ui::screen_bounds(s.to_screen, s.rect));
        if (box.empty()) return;
        // Covers are looked for before controls are turned away below, so the picture of a
        // full-screen button still starts a new layer.
        if (alpha >= kCoverAlpha && covers_screen(box, width_, height_)) {
            cover(*s.object, g, alpha);
            return;
        }
        auto* image = dynamic_cast<ui::Image*>(&g);
        if (control || alpha < kVisibleAlpha) return;
        // The size is taken from the element's own rect, not from its pixel box. A picture of 300
        // by 100 is already too large for an icon: it becomes a panel if opaque and is ignored
        // otherwise.
        if (s.rect.size.x > kIconUnits || s.rect.size.y > kIconUnits) {
            if (alpha >= kOpaque) add(ScreenItem::Kind::Panel, *s.object, box, {});
            return;
        }
        // An icon needs a sprite, takes no touches and has no active children; a picture with
        // children serves as their backing.
        if (!image || !image->sprite || g.raycast_target || has_active_children(*s.object)) {
            return;
        }
        add(ScreenItem::Kind::Icon, *s.object, box, {});
    }

    // Everything drawn so far is hidden from here on. An opaque picture is a background that
    // more may be drawn on; a shade dims the screen for a dialog, and nothing but the dialog may
    // be drawn over it.
    void cover(GameObject& o, const ui::Graphic& g, float alpha) {
        ++layer_;
        // An earlier dialog is now behind this picture, so its rule no longer applies to what
        // follows. An opaque picture leaves no dialog in force.
        dialog_ = nullptr;
        if (alpha >= kOpaque) return;
        // A shade that takes no touches would leave the controls behind it working while the
        // dialog is open.
        if (!g.raycast_target) {
            report_.faults.push_back(path_of(o) + " dims the screen but lets touches through");
        }
        // A shade beside the dialog's panel stands for its parent; a shade holding the panel
        // for itself.
        GameObject* parent =
            o.transform().parent() ? &o.transform().parent()->game_object() : nullptr;
        // A shade without a parent also has to stand for itself.
        dialog_ = has_active_children(o) || !parent ? &o : parent;
    }

    // A box that is only partly off the screen is kept at its full extent, so that check_layout
    // can report it as cut off.
    void add(ScreenItem::Kind kind, GameObject& o, ui::ScreenRect box, std::string shows) {
        // Wholly off the screen (the far end of a strip) is not seen at all.
        if (box.x1 <= 0 || box.y1 <= 0 || box.x0 >= static_cast<float>(width_) ||
            box.y0 >= static_cast<float>(height_)) {
            return;
        }
        ScreenItem item;
        item.kind = kind;
        item.object = &o;
        item.path = path_of(o);
        item.shows = std::move(shows);
        item.box = box;
        item.layer = layer_;
        item.under_dialog = dialog_;
        report_.items.push_back(std::move(item));
    }

    int width_;
    int height_;
    LayoutReport& report_;
    int layer_ = 0;
    // Null until a shade has been met, and again after an opaque cover.
    const GameObject* dialog_ = nullptr;
};

// The two names are tried both ways round, since which object comes first depends only on the
// order of drawing.
bool meant(const LayoutRules& rules, const GameObject& a, const GameObject& b) {
    return std::any_of(rules.meant.begin(), rules.meant.end(), [&](const MeantOverlap& m) {
        return (on_path(a, m.first) && on_path(b, m.second)) ||
               (on_path(a, m.second) && on_path(b, m.first));
    });
}

bool named_in(const std::vector<LeftOut>& list, const GameObject& o) {
    return std::any_of(list.begin(), list.end(),
                       [&](const LeftOut& l) { return on_path(o, l.name); });
}

}  // namespace

// The report points at objects of the world, so it must be used before those objects are
// destroyed.
LayoutReport check_layout(World& world, int width, int height, const LayoutRules& rules) {
    LayoutReport report;
    std::vector<ui::Canvas*> canvases;
    ui::Canvas::collect(world, canvases);
    const ui::WalkSettings settings{width, height, world.unscaled_time()};
    // The collector writes into the report by reference, and one collector serves all canvases so
    // that layers keep counting from one canvas to the next.
    Collector collector(width, height, report);
    for (ui::Canvas* canvas : canvases) {
        ui::walk_canvas(*canvas, settings,
                        [&](const ui::ElementState& s, std::span<ui::Element* const> elements) {
                            collector.visit(s, elements);
                        });
    }
    collector.finish();

    const auto fault = [&](const std::string& message, const GameObject& a, const GameObject* b) {
        // One match is enough: a pair goes to the left-out list if either of its objects is named
        // there. Faults of a single item pass null for b.
        const bool out = named_in(rules.left_out, a) || (b && named_in(rules.left_out, *b));
        (out ? report.left_out_faults : report.faults).push_back(message);
    };
    const auto& items = report.items;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // What is under a dialog or a background was checked on its own screen; here only what is
    // in front counts.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ScreenItem& a = items[i];
        // If two covers were met, layers is 2 and the items of layers 0 and 1 are passed over.
        if (a.layer != report.layers) continue;
        // A box may stick out by up to 1.5 pixels: a left edge at -1 passes, one at -2 is
        // reported.
        if (a.box.x0 < -kSlack || a.box.y0 < -kSlack || a.box.x1 > w + kSlack ||
            a.box.y1 > h + kSlack) {
            fault(describe(a) + " is cut off by the screen's edge" + pixels(a.box), *a.object,
                  nullptr);
        }
        // Items inside the dialog are expected over its shade, and rules can name others that may
        // stay there, such as a banner.
        if (a.under_dialog && !contains(*a.under_dialog, *a.object) &&
            !named_in(rules.over_dialogs, *a.object)) {
            fault(describe(a) + " is drawn over the dialog " + path_of(*a.under_dialog), *a.object,
                  nullptr);
        }
        // Starting after i compares each pair once and no item with itself.
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const ScreenItem& b = items[j];
            // Panels are there to be drawn on, a control and its label may be the same object, and
            // a child normally lies within its parent, so none of these pairs is a fault.
            if (a.kind == ScreenItem::Kind::Panel || b.kind == ScreenItem::Kind::Panel ||
                a.layer != b.layer || a.object == b.object || !overlap(a.box, b.box) ||
                contains(*a.object, *b.object) || contains(*b.object, *a.object) ||
                meant(rules, *a.object, *b.object)) {
                continue;
            }
            fault(describe(a) + pixels(a.box) + " overlaps " + describe(b) + pixels(b.box),
                  *a.object, b.object);
        }
    }
    return report;
}

}  // namespace manja::testing
