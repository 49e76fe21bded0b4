#pragma once
// Counts repeated taps: a finger that goes down soon after, and close to, where the previous
// tap lifted continues its count (2 = double tap). A finger that slid away from where it went
// down, or a canceled touch, is no tap and breaks the chain.

#include "platform/core/math.hpp"

namespace manja {

class TapCounter {
  public:
    static constexpr double kWindowSeconds = 0.3;
    static constexpr float kMaxDistancePixels = 40;

    // Tap count of a finger going down at `now` (real seconds) at `position`.
    int begin(double now, Vec2 position) const;
    void end(double now, Vec2 began_at, Vec2 ended_at, int tap_count);
    void cancel() { has_last_ = false; }

  private:
    bool has_last_ = false;
    double last_time_ = 0;
    Vec2 last_position_{0, 0};
    int last_count_ = 0;
};

}  // namespace manja
