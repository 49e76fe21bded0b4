#pragma once
// The game's one source of randomness, seeded so that a run can be reproduced.

#include <cstdint>
#include <random>

namespace manja {

class Random {
  public:
    explicit Random(std::uint32_t seed = 5489u) : engine_(seed) {}
    void seed(std::uint32_t s) { engine_.seed(s); }

    // Integer in [min, max); returns min when the range is empty.
    int range(int min, int max_exclusive) {
        if (max_exclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, max_exclusive - 1)(engine_);
    }
    // Float in [min, max], both ends included.
    float range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1))(engine_);
    }
    float value() { return range(0.0f, 1.0f); }

    std::mt19937& engine() { return engine_; }

  private:
    std::mt19937 engine_;
};

}  // namespace manja
