#pragma once
// The driver's drawing: with --render WxH it draws the scenes offscreen with the OpenGL
// backend, and `screenshot FILE` writes the current frame as a PNG. Screen captures the game
// asks for are written too. Frames are drawn only when a picture is wanted, so scripts that
// wait a long time stay fast.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/frame_size.hpp"

namespace manja {
class World;
namespace render {
class OffscreenGl;
class Renderer;
class ScreenCapture;
}  // namespace render
}  // namespace manja

namespace manja::sim {

using RenderSize = render::FrameSize;

// "1280x720" -> 1280 x 720; nothing for anything else or sizes outside 1..16384.
inline std::optional<RenderSize> parse_render_size(std::string_view text) {
    return render::parse_frame_size(text);
}

class RenderCommands {
  public:
    // Nothing, with `error` set, when no OpenGL context can be made here.
    static std::unique_ptr<RenderCommands> create(RenderSize size, std::string& error);
    ~RenderCommands();

    // Where the game's screen captures go: the world is assembled with it.
    render::ScreenCapture& capture() { return *capture_; }
    // The world drawn from now on.
    void draw(World& world) { world_ = &world; }

    // After each frame of the world drawn: moves the effects on, and draws only if the game asked
    // for a capture.
    void after_frame();
    // Draws the current frame and writes it to `path`. False with `error` set on failure.
    bool screenshot(const std::string& path, std::string& error);

    RenderSize size() const { return size_; }

  private:
    RenderCommands() = default;

    World* world_ = nullptr;
    RenderSize size_;
    std::unique_ptr<render::OffscreenGl> gl_;
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<render::ScreenCapture> capture_;
};

}  // namespace manja::sim
