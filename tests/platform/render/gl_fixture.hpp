#pragma once
// One offscreen OpenGL context for every test of a program that draws. A machine where no
// context can be made at all skips those tests, saying why.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/offscreen_gl.hpp"

namespace manja::render::testing {

class GlTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!gl_ && error_.empty()) {
            gl_ = OffscreenGl::create(error_);
            if (gl_) {
                std::printf("drawing with %s (SDL video driver %s)\n", gl_->renderer_name().c_str(),
                            gl_->video_driver().c_str());
            }
        }
    }
    void SetUp() override {
        if (!gl_) GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << error_;
        gl_->make_current();
    }

    static inline std::unique_ptr<OffscreenGl> gl_;
    static inline std::string error_;
};

}  // namespace manja::render::testing
