#include "platform/input/tap_counter.hpp"

namespace manja {
namespace {

// Frame times add up in floating point; a gap of exactly the window still counts.
constexpr double kTimeSlack = 1e-6;

bool near(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return glm::dot(d, d) <= TapCounter::kMaxDistancePixels * TapCounter::kMaxDistancePixels;
}

}  // namespace

int TapCounter::begin(double now, Vec2 position) const {
    if (has_last_ && now - last_time_ <= kWindowSeconds + kTimeSlack &&
        near(position, last_position_)) {
        return last_count_ + 1;
    }
    return 1;
}

void TapCounter::end(double now, Vec2 began_at, Vec2 ended_at, int tap_count) {
    has_last_ = near(began_at, ended_at);
    last_time_ = now;
    last_position_ = ended_at;
    last_count_ = tap_count;
}

}  // namespace manja
