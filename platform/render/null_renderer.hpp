#pragma once
// The headless backend: gathers the frame like a real renderer (so counts in the stats are the
// same) and simulates the particles, but draws nothing. A frame it is asked for is a flat
// picture in the first camera's clear colour; screen captures get that picture.

#include "platform/render/frame_scene.hpp"
#include "platform/render/particle_field.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/ui_draw_list.hpp"
#include "platform/render/ui_pass.hpp"

namespace manja::render {

class NullRenderer final : public Renderer {
  public:
    void render(World& world, int width, int height) override;
    std::optional<art::Image> read_frame() override;

    const UiDrawList& ui() const { return ui_; }

  private:
    UiDrawList ui_;
    UiPass ui_pass_;
    int width_ = 0;
    int height_ = 0;
    art::Rgba clear_{0, 0, 0, 255};
    bool drawn_ = false;
};

}  // namespace manja::render
