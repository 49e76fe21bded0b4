/*
 * Runs a frame without a GPU: it steps the simulation, builds the UI list, fills in the counts and
 * remembers a size and clear colour. read_frame() makes a flat picture from those two, for callers
 * and for pending captures.
 */
#include "platform/render/null_renderer.hpp"

#include <algorithm>

#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen_capture.hpp"

namespace manja::render {
namespace {

// Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

void NullRenderer::render(World& world, int width, int height) {
    simulate(world);

    stats_ = {};
    stats_.cameras = int(scene_.cameras.size());
    stats_.meshes = int(scene_.meshes.size());
    stats_.lines = int(scene_.lines.size());
    stats_.particles = int(particles_.size());
    ui_pass_.build(world, std::max(width, 1), std::max(height, 1), ui_);
    stats_.ui_quads = int(ui_.quad_count());

    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    const Vec4 c = scene_.cameras.empty() ? Vec4(0, 0, 0, 1) : scene_.cameras.front()->clear_color;
    clear_ = {byte(c.r), byte(c.g), byte(c.b), 255};
    // Has to be set before the capture below, as read_frame() returns nothing until a frame has
    // been rendered.
    drawn_ = true;
    if (capture_ && capture_->pending()) {
        if (auto frame = read_frame()) capture_->fulfil(*frame);
    }
}

std::optional<art::Image> NullRenderer::read_frame() {
    if (!drawn_) return std::nullopt;
    return art::Image(width_, height_, clear_);
}

}  // namespace manja::render
