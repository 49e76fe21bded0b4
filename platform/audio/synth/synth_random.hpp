#pragma once
// The synthesizer's own random numbers: a fixed generator and fixed conversions, so a seed gives
// the same sound with every standard library.

#include <cstdint>
#include <string_view>

namespace manja::audio::synth {

class SynthRandom {
  public:
    explicit SynthRandom(std::uint64_t seed) : state_(seed) {}

    // splitmix64
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // [0, 1)
    float uniform() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
    // [0, n)
    int below(int n) {
        return n <= 0 ? 0 : static_cast<int>((next() >> 33) % static_cast<unsigned>(n));
    }
    bool chance(float p) { return uniform() < p; }

  private:
    std::uint64_t state_;
};

// White noise in [-1, 1), cheaper than SynthRandom for audio-rate use.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x1234567u) {}
    float operator()() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(static_cast<std::int32_t>(state_)) * (1.0f / 2147483648.0f);
    }

  private:
    std::uint32_t state_;
};

constexpr std::uint64_t hash_name(std::string_view name) {
    std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

}  // namespace manja::audio::synth
