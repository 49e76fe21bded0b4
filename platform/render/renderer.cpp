/*
 * Moves the gathered scene and its particles on at most once per world frame; the first step
 * passes zero seconds, having no earlier time to measure from.
 */
#include "platform/render/renderer.hpp"

#include "platform/core/world.hpp"

namespace manja::render {

void Renderer::simulate(World& world) {
    if (world.frame_count() == simulated_frame_) return;
    simulated_frame_ = world.frame_count();
    gather_scene(world, scene_);
    const double now = world.time();
    particles_.update(scene_.effects, last_time_ < 0 ? 0.0f : float(now - last_time_));
    last_time_ = now;
}

}  // namespace manja::render
