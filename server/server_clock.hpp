#pragma once
// The clock the service shares with its clients: microseconds on a steady clock, started far
// from zero so that code treating time 0 as "long ago" keeps working.

#include <chrono>
#include <cstdint>

namespace manja::server {

class ServerClock {
  public:
    static constexpr std::uint64_t kStartUs = 100'000'000'000;  // 100 000 s

    ServerClock() : origin_(std::chrono::steady_clock::now()) {}

    std::uint64_t now_us() const {
        const auto d = std::chrono::steady_clock::now() - origin_;
        return kStartUs + static_cast<std::uint64_t>(
                              std::chrono::duration_cast<std::chrono::microseconds>(d).count());
    }
    double now_seconds() const { return static_cast<double>(now_us()) * 1e-6; }

  private:
    std::chrono::steady_clock::time_point origin_;
};

}  // namespace manja::server
