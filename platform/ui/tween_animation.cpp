/*
 * Runs a repeating effect: update() advances the time within one cycle, and modify() turns that
 * time into a change of the placement it is given.
 */
#include "platform/ui/tween_animation.hpp"

#include <cmath>
#include <numbers>

#include "platform/core/world.hpp"

namespace manja::ui {

void TweenAnimation::update() {
    if (!playing_ || period <= 0) return;
    const double dt = unscaled_time ? world().unscaled_delta_time() : world().delta_time();
    elapsed_ = static_cast<float>(std::fmod(elapsed_ + dt, static_cast<double>(period)));
}

void TweenAnimation::modify(Placement& p) {
    if (period <= 0 || elapsed_ == 0) return;
    const float phase = 2 * std::numbers::pi_v<float> * elapsed_ / period;
    // With a period of 1, elapsed 0.25 gives a phase of pi/2 and a rise of 0.5, so a pulse of 0.08
    // scales by 1.04.
    const float rise = 0.5f - 0.5f * std::cos(phase);  // 0 -> 1 -> 0 over a cycle
    switch (effect) {
        case TweenEffect::Pulse:
            p.scale *= 1 + amount * rise;
            break;
        case TweenEffect::Wobble:
            p.rotation += amount * std::sin(phase);
            break;
        case TweenEffect::Bounce:
            p.offset.y += amount * std::abs(std::sin(phase * 0.5f));
            break;
        case TweenEffect::Fade:
            p.alpha *= 1 - amount * rise;
            break;
    }
}

}  // namespace manja::ui
