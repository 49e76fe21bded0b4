#pragma once
// The root of a UI: its objects below it are laid out in canvas units, scaled to the screen from
// a reference resolution (1920 x 1080, matched on height unless told otherwise), and drawn over
// the 3D view. Canvases draw in ascending sort order, ties in the order they were created. A
// canvas below another canvas is part of the outer one.

#include <cstdint>
#include <vector>

#include "platform/ui/element.hpp"

namespace manja::ui {

enum class ScaleMode : std::uint8_t { ScaleWithScreenSize, ConstantPixelSize };

class Canvas : public Element {
  public:
    Canvas();
    ~Canvas() override;

    ScaleMode scale_mode = ScaleMode::ScaleWithScreenSize;
    Vec2 reference_resolution{1920, 1080};
    // 0 matches the width, 1 the height, in between blends the two (logarithmically).
    float match_width_or_height = 1;
    float scale_factor = 1;  // for ConstantPixelSize
    int sort_order = 0;

    // Screen pixels per canvas unit on a screen of this size.
    float scale_for(int screen_width, int screen_height) const;
    // The canvas's own rect in canvas units: the screen divided by the scale.
    Rect rect_for(int screen_width, int screen_height) const;

    // Root canvases of `world` that are active, in drawing order; `out` is reused.
    static void collect(const World& world, std::vector<Canvas*>& out);

  private:
    std::uint64_t serial_;
};

}  // namespace manja::ui
