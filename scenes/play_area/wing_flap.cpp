/*
 * Picks a wing mesh from the world time and swaps it only when the half of the beat changes.
 */
#include "scenes/play_area/wing_flap.hpp"

#include <cmath>

#include "platform/core/world.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace manja::scenes {

void WingFlap::update() {
    const double beat = world().time() * beats_per_second + phase;
    // With 3 beats a second and phase 0, time 0.4 gives beat 1.2, fraction 0.2: wings up.
    const bool up = beat - std::floor(beat) < 0.5;
    if (up == up_) return;
    up_ = up;
    if (auto* r = get_component<render::MeshRenderer>()) r->mesh = up ? wings_up : wings_down;
}

}  // namespace manja::scenes
