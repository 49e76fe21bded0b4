#pragma once
// Fills the frame's 2D layer from the world: every active canvas, back to front, with the
// widgets on it (the on-screen joystick among them).

#include <cstdint>
#include <memory>

#include "platform/art/image.hpp"

namespace manja {
class World;
}

namespace manja::ui {
struct DrawList;
}

namespace manja::render {

class UiDrawList;

// Keeps its lists between frames, so building the layer stops allocating once warmed up.
class UiPass {
  public:
    UiPass();
    ~UiPass();
    void build(World& world, int width, int height, UiDrawList& out);

  private:
    std::unique_ptr<ui::DrawList> list_;
};

// The UI's draw list (pixels from the bottom left) as the renderer's layer (pixels from the top
// left), with the glyph atlas's version attached to quads that sample it.
void convert_ui_draw_list(const ui::DrawList& in, const art::Image* atlas,
                          std::uint64_t atlas_version, UiDrawList& out);

}  // namespace manja::render
