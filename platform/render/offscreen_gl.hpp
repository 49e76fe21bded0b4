#pragma once
// An OpenGL 3.3 core context with no window on screen, for the headless driver, tests and
// benchmarks. It prefers SDL's offscreen video driver (EGL, no display server needed, Mesa's
// software rasteriser on machines without a GPU) and falls back to a hidden window on the
// normal video driver (X11 or Wayland, e.g. under Xvfb).

#include <memory>
#include <string>

namespace manja::render {

class OffscreenGl {
  public:
    // Nothing, with `error` saying why, when no context can be made on this machine.
    static std::unique_ptr<OffscreenGl> create(std::string& error);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    void make_current();
    // "llvmpipe (LLVM 15.0.6, 256 bits)", "Mesa Intel(R) ..." and so on.
    const std::string& renderer_name() const { return renderer_; }
    const std::string& video_driver() const { return driver_; }

  private:
    OffscreenGl() = default;
    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    std::string renderer_;
    std::string driver_;
};

}  // namespace manja::render
