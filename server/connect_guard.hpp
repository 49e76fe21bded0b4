#pragma once
// Connection attempts a second from each IP address, as a token bucket per address, checked
// before a handshake may take a slot. Bounded: at most `max_addresses` buckets are held, and
// a bucket that has filled up again is forgotten; when every bucket is busy a new address
// still gets through (the limit on half-open connections holds the line then).

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace manja::server {

class ConnectGuard {
  public:
    ConnectGuard(double per_second, double burst, std::size_t max_addresses = 16384);

    // Takes one attempt of `address` at `now` (seconds); false when its bucket is empty.
    bool allow(std::uint32_t address, double now);
    std::size_t tracked() const { return buckets_.size(); }

  private:
    struct Bucket {
        double tokens = 0;
        double last = 0;
    };
    void forget_idle(double now);

    double rate_;
    double burst_;
    std::size_t max_addresses_;
    std::unordered_map<std::uint32_t, Bucket> buckets_;
    double last_sweep_ = -1e9;
};

}  // namespace manja::server
