#pragma once
// The OpenGL 3.3 core backend. Needs a current context (a window's, or OffscreenGl's).
//
// Each frame: the scene is gathered in one pass; per camera the sky is painted, meshes are
// culled against the view and drawn instanced, one draw call per run of equal mesh, texture
// and lighting (colours and texture offsets travel per instance, so differently tinted copies
// still batch); strings go in one call, particles in one call per blend mode, transparent
// meshes back to front. The sun casts shadows from meshes that ask for it. The UI goes on top
// in as many calls as it changes pictures. Everything lands in the renderer's own framebuffer
// (multisampled when asked) which is read back for captures and copied to the window.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/frame_scene.hpp"
#include "platform/render/particle_field.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/ui_draw_list.hpp"
#include "platform/render/ui_pass.hpp"

namespace manja::render::gl {

struct GlRendererOptions {
    int samples = 4;             // multisampling of the frame; 0 for none
    bool present = false;        // copy each frame to the window's framebuffer
    int shadow_map_size = 2048;  // 0: no shadows
    float shadow_distance = 45;  // metres around the view that get shadows
};

class GlRenderer final : public Renderer {
  public:
    // Nothing, with `error` set, when the programs do not build on this context.
    static std::unique_ptr<GlRenderer> create(const GlRendererOptions& options, std::string& error);
    ~GlRenderer() override;

    void render(World& world, int width, int height) override;
    std::optional<art::Image> read_frame() override;

    const UiDrawList& ui() const { return ui_; }

  private:
    struct Impl;
    explicit GlRenderer(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
    UiDrawList ui_;
    UiPass ui_pass_;
    bool drawn_ = false;
};

}  // namespace manja::render::gl
