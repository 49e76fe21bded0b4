/*
 * Owns an offscreen OpenGL context and the renderer living in it, and draws one world there for
 * pictures. create() yields an object only if both could be made. draw() must name a world before
 * after_frame() or screenshot() runs, as both dereference it unchecked.
 */
#include "app/manja-sim/render_commands.hpp"

#include <charconv>

#include "platform/core/world.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/offscreen_gl.hpp"
#include "platform/render/png.hpp"
#include "platform/render/screen_capture.hpp"

namespace manja::sim {

std::unique_ptr<RenderCommands> RenderCommands::create(RenderSize size, std::string& error) {
    auto gl = render::OffscreenGl::create(error);
    if (!gl) return nullptr;
    render::gl::GlRendererOptions options;
    options.samples = 4;
    auto renderer = render::gl::GlRenderer::create(options, error);
    if (!renderer) return nullptr;
    // Plain new, because the private constructor is out of reach for make_unique.
    auto r = std::unique_ptr<RenderCommands>(new RenderCommands());
    r->size_ = size;
    r->gl_ = std::move(gl);
    r->renderer_ = std::move(renderer);
    r->capture_ = std::make_unique<render::ScreenCapture>();
    // The renderer is handed a bare pointer; capture_ stays alive until after the destructor has
    // reset the renderer.
    r->renderer_->set_screen_capture(r->capture_.get());
    return r;
}

RenderCommands::~RenderCommands() {
    // GL objects go while their context is still there.
    renderer_.reset();
    gl_.reset();
}

void RenderCommands::after_frame() {
    // Effects play out between pictures even though frames are drawn only when wanted.
    renderer_->simulate(*world_);
    if (!capture_->pending()) return;
    // The context must be current on this thread before any drawing call.
    gl_->make_current();
    renderer_->render(*world_, size_.width, size_.height);
}

bool RenderCommands::screenshot(const std::string& path, std::string& error) {
    gl_->make_current();
    renderer_->render(*world_, size_.width, size_.height);
    const auto frame = renderer_->read_frame();
    if (!frame) {
        error = "no frame was drawn";
        return false;
    }
    return render::write_png(path, *frame, error);
}

}  // namespace manja::sim
