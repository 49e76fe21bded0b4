#pragma once
// A token bucket: `rate` messages a second on average, `burst` at once.

#include <algorithm>

namespace manja::server {

class RateLimiter {
  public:
    explicit RateLimiter(double rate = 120, double burst = 240)
        : rate_(rate), burst_(burst), tokens_(burst) {}

    // Takes one token at time `now` (seconds); false when the bucket is empty.
    bool allow(double now) {
        if (last_ >= 0) tokens_ = std::min(burst_, tokens_ + (now - last_) * rate_);
        last_ = now;
        if (tokens_ < 1) return false;
        tokens_ -= 1;
        return true;
    }

  private:
    double rate_;
    double burst_;
    double tokens_;
    double last_ = -1;
};

}  // namespace manja::server
