#pragma once
// Our own small random source for the art generators. The standard engines are portable but the
// standard distributions are not, and a picture must come out the same on every machine for a
// given seed.

#include <cstdint>
#include <initializer_list>

namespace manja::art {

// Mixes any number of values into one seed (splitmix64 finaliser per value).
constexpr std::uint64_t mix_seed(std::initializer_list<std::uint64_t> values) {
    std::uint64_t h = 0x6a09e667f3bcc909ull;
    for (std::uint64_t v : values) {
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
        h = (h ^ (h >> 27)) * 0x94d049bb133111ebull;
        h ^= h >> 31;
    }
    return h;
}

class ArtRng {
  public:
    explicit constexpr ArtRng(std::uint64_t seed) : state_(seed) {}

    constexpr std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    constexpr float unit() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }
    constexpr float uniform(float lo, float hi) { return lo + (hi - lo) * unit(); }
    // Uniform whole number in lo..hi, both included.
    constexpr int range(int lo, int hi) {
        const auto span = static_cast<std::uint64_t>(hi - lo + 1);
        return lo + static_cast<int>(next() % span);
    }
    constexpr bool chance(float p) { return unit() < p; }

  private:
    std::uint64_t state_;
};

}  // namespace manja::art
