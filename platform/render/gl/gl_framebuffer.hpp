#pragma once
// The renderer's own colour and depth target, multisampled when asked, with a plain colour
// buffer it resolves into for reading back and for showing in a window.

#include <epoxy/gl.h>

namespace manja::render::gl {

class Framebuffer {
  public:
    Framebuffer() = default;
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // (Re)creates the buffers when the size or sample count changes. False if incomplete.
    bool ensure(int width, int height, int samples);
    // Where the frame is drawn.
    void bind_for_drawing() const;
    // Copies the drawn frame into the resolved buffer (a no-op without multisampling) and
    // leaves the resolved buffer bound for reading.
    void resolve() const;
    GLuint resolved() const { return samples_ > 0 ? resolve_fbo_ : draw_fbo_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    void release();

    GLuint draw_fbo_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    GLuint resolve_fbo_ = 0;
    GLuint resolve_color_ = 0;
    int width_ = 0;
    int height_ = 0;
    int samples_ = -1;
};

}  // namespace manja::render::gl
