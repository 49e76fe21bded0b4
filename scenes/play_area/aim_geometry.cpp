#include "scenes/play_area/aim_geometry.hpp"

#include <algorithm>

namespace manja::scenes {

namespace {

// How much string beyond the point the kite needs: the kite moves a little while it is steered
// across, and a string that only just reaches slides off the other's end.
constexpr float kSpareString = 1;
// The player's string is followed this far past the kite, so a string too short still gets a
// point to aim at.
constexpr float kLookAhead = 400;

}  // namespace

AimGuess guess_aim(Vec3 hand, Vec3 kite, Vec3 from, Vec3 to) {
    AimGuess g;
    const Vec3 out = kite - hand;
    const float length = glm::length(out);
    const Vec3 along = to - from;
    const float span2 = glm::dot(along, along);
    if (length < 1e-4f || span2 < 1e-8f) {
        g.point = from;
        g.reach = glm::distance(hand, from);
        g.gap = g.reach;
        return g;
    }
    // Closest points between the player's line (hand + s * dir, 0 <= s <= kLookAhead) and the
    // opponent's segment (from + t * along, 0 <= t <= 1).
    const Vec3 dir = out / length;
    const Vec3 r = hand - from;
    const float b = glm::dot(dir, along);
    const float c = glm::dot(dir, r);
    const float f = glm::dot(along, r);
    const float denom = span2 - b * b;  // the lines' squared sine, scaled
    float t = denom > 1e-6f * span2 ? std::clamp((b * -c + f) / denom, 0.0f, 1.0f) : 0.0f;
    float s = std::clamp(b * t - c, 0.0f, kLookAhead);
    t = std::clamp((b * s + f) / span2, 0.0f, 1.0f);
    g.point = from + along * t;
    const Vec3 on_player = hand + dir * s;
    g.gap = glm::distance(on_player, g.point);
    g.reach = glm::distance(hand, g.point);
    g.beyond = length > g.reach + kSpareString;
    return g;
}

}  // namespace manja::scenes
