#pragma once
// A renderer draws a world's frame: every camera in depth order (sky, meshes, lines,
// particles), then the UI canvases on top. Backends: GlRenderer (OpenGL 3.3 core, in a window
// or offscreen) and NullRenderer (headless runs: nothing is drawn).

#include <cstdint>
#include <optional>

#include "platform/art/image.hpp"
#include "platform/render/frame_scene.hpp"
#include "platform/render/particle_field.hpp"

namespace manja {
class World;
}

namespace manja::render {

class ScreenCapture;

struct FrameStats {
    int cameras = 0;
    int draw_calls = 0;
    int meshes = 0;  // mesh renderers drawn (after culling)
    int culled = 0;  // mesh renderers outside every camera's view
    int triangles = 0;
    int lines = 0;
    int particles = 0;
    int ui_quads = 0;
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    // Draws the world into a target of `width` x `height` pixels, then writes any capture the
    // game asked for.
    virtual void render(World& world, int width, int height) = 0;
    // The last drawn frame, rows from the top. Nothing when no frame was drawn.
    virtual std::optional<art::Image> read_frame() = 0;

    // Gathers the scene and moves the particles on to the world's time, once per world frame.
    // render() does it too; a caller that draws only now and then (the headless driver) calls
    // it every frame so effects play out between pictures.
    void simulate(World& world);

    const FrameStats& stats() const { return stats_; }
    const ParticleField& particles() const { return particles_; }
    // Screen captures are written after each frame this renderer draws.
    void set_screen_capture(ScreenCapture* capture) { capture_ = capture; }

  protected:
    FrameStats stats_;
    ScreenCapture* capture_ = nullptr;
    FrameScene scene_;
    ParticleField particles_;

  private:
    double last_time_ = -1;
    std::uint64_t simulated_frame_ = ~std::uint64_t(0);
};

}  // namespace manja::render
