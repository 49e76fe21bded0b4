/*
 * Owns an off-screen colour and depth target, plus a single-sample colour buffer when
 * multisampling is on. Each frame calls ensure, then bind_for_drawing, and resolve once drawing is
 * done; resolved() then names the buffer to read from. GL calls are made throughout, the
 * destructor included, so the context must be current.
 */
#include "platform/render/gl/gl_framebuffer.hpp"

#include <algorithm>

namespace manja::render::gl {

Framebuffer::~Framebuffer() {
    release();
}

// Zeroing the names makes a second call do nothing and lets ensure start from scratch.
void Framebuffer::release() {
    if (draw_fbo_) glDeleteFramebuffers(1, &draw_fbo_);
    if (resolve_fbo_) glDeleteFramebuffers(1, &resolve_fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (resolve_color_) glDeleteRenderbuffers(1, &resolve_color_);
    draw_fbo_ = resolve_fbo_ = color_ = depth_ = resolve_color_ = 0;
}

bool Framebuffer::ensure(int width, int height, int samples) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    GLint max_samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
    // Clamped before the comparison below; otherwise asking for 16 samples where the driver allows
    // 8 would rebuild the buffers on every call.
    samples = std::clamp(samples, 0, int(max_samples));
    if (width == width_ && height == height_ && samples == samples_) return true;
    release();
    width_ = width;
    height_ = height;
    samples_ = samples;

    glGenFramebuffers(1, &draw_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, draw_fbo_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    // Zero samples gives ordinary storage. Colour and depth must use the same count, or the
    // framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A multisampled buffer cannot be read directly, so a plain one of the same size and format
    // receives the resolved colours.
    if (samples > 0) {
        glGenFramebuffers(1, &resolve_fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolve_fbo_);
        glGenRenderbuffers(1, &resolve_color_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolve_color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  resolve_color_);
        ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

void Framebuffer::bind_for_drawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, draw_fbo_);
    glViewport(0, 0, width_, height_);
}

void Framebuffer::resolve() const {
    if (samples_ > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, draw_fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_fbo_);
        // A multisample resolve needs source and destination rectangles of equal size.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved());
}

}  // namespace manja::render::gl
