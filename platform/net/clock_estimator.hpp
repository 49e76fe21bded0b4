#pragma once
// The server's clock as seen from a client: each ping's round trip gives a sample of the
// offset between the two clocks, off by at most half the round trip. The sample with the
// shortest round trip among the recent ones is the most exact, so that one is used.

#include <array>
#include <cstddef>
#include <cstdint>

namespace manja::net {

class ClockEstimator {
  public:
    static constexpr std::size_t kWindow = 8;

    // A rough first offset (the server's time on arrival of its welcome).
    void seed(std::uint64_t server_us, std::uint64_t received_us);
    // A ping sent at `sent_us` and answered at `server_us`, received at `received_us`
    // (client microseconds).
    void add(std::uint64_t sent_us, std::uint64_t server_us, std::uint64_t received_us);

    bool has_samples() const { return count_ > 0; }
    // Server microseconds minus client microseconds.
    std::int64_t offset_us() const { return offset_; }
    // The round trip of the sample in use, and the latest one.
    std::int64_t best_rtt_us() const { return best_rtt_; }
    std::int64_t last_rtt_us() const { return last_rtt_; }

  private:
    struct Sample {
        std::int64_t offset;
        std::int64_t rtt;
    };
    std::array<Sample, kWindow> samples_{};
    std::size_t count_ = 0;
    std::size_t next_ = 0;
    std::int64_t offset_ = 0;
    std::int64_t best_rtt_ = 0;
    std::int64_t last_rtt_ = 0;
};

}  // namespace manja::net
