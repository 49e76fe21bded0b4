/*
 * Moves the Sandbox's kites, strings, sky and scrolling textures, and sets off its bursts. Sway,
 * sky and scrolling are computed from the world's time rather than added up frame by frame; only
 * the steering accumulates. Most components look up the renderer on their own object, while the
 * kite and the burst work through pointers set by the scene's builder.
 */
#include "scenes/sandbox/sandbox_motion.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/render/sky.hpp"

namespace manja::scenes {

void SandboxKite::update() {
    const float t = float(world().time()) * pace + phase;
    // Two slow waves and a quick flutter make the wind feel uneven.
    const Vec3 drift{std::sin(t * 0.31f) + 0.35f * std::sin(t * 1.7f),
                     std::sin(t * 0.47f + 1.3f) + 0.25f * std::sin(t * 2.3f), std::cos(t * 0.23f)};
    if (steered) {
        if (const Input* input = world().services().find<Input>()) {
            // Full deflection moves the kite 8 m a second across the sky, within 15 m.
            const Vec2 k = input->joystick().knob_offset();
            const float len = glm::length(k);
            // Offsets up to 1 count as rest, which also avoids dividing by zero. Below 60 the
            // speed grows with the offset: 30 gives 4 m a second, while 60 and 120 both give 8.
            const Vec2 dir = len > 1 ? k / std::max(len, 60.0f) : Vec2(0);
            const float dt = float(world().delta_time());
            // The offset is kept, so the kite stays where it was steered when the stick is let go.
            steer_ = glm::clamp(steer_ + Vec3(dir.x, dir.y, 0) * (8 * dt), Vec3(-15, -8, 0),
                                Vec3(15, 12, 0));
        }
    }
    const Vec3 p = home + steer_ + drift * sway;
    Transform& tr = transform();
    tr.set_position(p);
    // The paper faces the flyer; the kite leans into its swings.
    tr.set_rotation(look_rotation(p - anchor, kUp));
    tr.rotate(Vec3(-15.0f, 0, 18.0f * std::sin(t * 0.9f) + 8.0f * std::sin(t * 2.9f)));
    if (string) {
        // Taken after the position and both rotations are set, so the string's end matches the
        // kite's pose in this same frame.
        const Vec3 bridle = tr.transform_point({0, -0.1f, 0.05f});
        string->set_positions(anchor, bridle);
    }
}

void SandboxSkySpin::update() {
    if (auto* sky = get_component<render::Sky>()) sky->rotation = float(world().time()) * speed;
}

void SandboxScroll::update() {
    auto* r = get_component<render::MeshRenderer>();
    if (!r || !r->material(0)) return;
    const float t = float(world().time());
    // fmod keeps the offset small, so precision holds in long runs, and it keeps the sign: at
    // speed -0.5, 3 seconds give -0.5.
    r->material(0)->texture_offset = {std::fmod(t * speed.x, 1.0f), std::fmod(t * speed.y, 1.0f)};
}

// Runs after the updates, so the line follows where the object ended up in this frame.
void SandboxStringLine::late_update() {
    auto* line = get_component<render::LineRenderer>();
    if (!line) return;
    const Vec3 c = transform().position();
    line->set_positions(c - half_extent, c + half_extent);
}

void SandboxBurstOn::update() {
    if (!counter || !effect) return;
    // Several counts between two updates play one burst, and a counter that falls back is simply
    // followed down.
    if (*counter > seen_) effect->play();
    seen_ = *counter;
}

}  // namespace manja::scenes
