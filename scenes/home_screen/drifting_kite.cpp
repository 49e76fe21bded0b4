#include "scenes/home_screen/drifting_kite.hpp"

#include <cmath>

#include "platform/core/world.hpp"
#include "platform/render/line_renderer.hpp"

namespace manja::scenes {

void DriftingKite::place() {
    constexpr float kTau = 6.2831853f;
    const auto t = static_cast<float>(world().time()) * speed * kTau + phase;
    // Two frequencies a little apart, so the path does not repeat at a glance.
    const Vec3 offset{sway.x * std::sin(t), sway.y * std::sin(t * 1.37f + 1.0f),
                      sway.z * std::sin(t * 0.71f)};
    transform().set_position(anchor + offset);
    // It leans into its sideways drift.
    transform().set_euler_angles({0, 180, -18.0f * std::cos(t)});
    if (string) string->set_positions(hand, transform().position());
}

}  // namespace manja::scenes
