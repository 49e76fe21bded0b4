/*
 * Keeps a register of living canvases, which the constructor and destructor maintain, and works
 * out the scale between canvas units and screen pixels. collect() filters the register down to one
 * world's active root canvases and sorts them for drawing.
 */
#include "platform/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/world.hpp"

namespace manja::ui {
namespace {

// Every canvas alive, so drawing finds them without searching all objects. Main thread only.
std::vector<Canvas*>& all_canvases() {
    static std::vector<Canvas*> list;
    return list;
}

// Never reused, unlike an address, so creation order stays known after canvases are freed.
std::uint64_t next_serial = 0;

// Starts at the parent, so a canvas does not count itself. An outer canvas counts even when it is
// inactive, so the inner one does not become a root in its place.
bool under_another_canvas(const Canvas& c) {
    for (Transform* t = c.transform().parent(); t; t = t->parent()) {
        if (t->game_object().get_component<Canvas>()) return true;
    }
    return false;
}

}  // namespace

Canvas::Canvas() : serial_(next_serial++) {
    all_canvases().push_back(this);
}

Canvas::~Canvas() {
    // Without this the register would keep a dangling pointer that collect() would follow.
    std::erase(all_canvases(), this);
}

float Canvas::scale_for(int screen_width, int screen_height) const {
    if (scale_mode == ScaleMode::ConstantPixelSize) return scale_factor > 0 ? scale_factor : 1;
    if (screen_width <= 0 || screen_height <= 0 || reference_resolution.x <= 0 ||
        reference_resolution.y <= 0) {
        return 1;
    }
    const float m = std::clamp(match_width_or_height, 0.0f, 1.0f);
    const float lw = std::log2(static_cast<float>(screen_width) / reference_resolution.x);
    const float lh = std::log2(static_cast<float>(screen_height) / reference_resolution.y);
    // Blending logarithms makes doubling one side and halving the other cancel out at 0.5. A 3840
    // x 1080 screen against 1920 x 1080 has lw = 1 and lh = 0, so matching at 0.5 gives a scale of
    // about 1.41.
    return std::exp2(lw + (lh - lw) * m);
}

// At 1280 x 720 with the default settings the scale is 2/3, so the rect is 1920 x 1080 units.
Rect Canvas::rect_for(int screen_width, int screen_height) const {
    const float s = scale_for(screen_width, screen_height);
    return {{0, 0}, {static_cast<float>(screen_width) / s, static_cast<float>(screen_height) / s}};
}

void Canvas::collect(const World& world, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : all_canvases()) {
        if (&c->game_object().world() != &world || !c->active_and_enabled() ||
            c->game_object().destroy_pending() || under_another_canvas(*c)) {
            continue;
        }
        out.push_back(c);
    }
    // Serials make the order total, so a plain sort (which needs no buffer) is stable enough.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sort_order != b->sort_order ? a->sort_order < b->sort_order
                                              : a->serial_ < b->serial_;
    });
}

}  // namespace manja::ui
