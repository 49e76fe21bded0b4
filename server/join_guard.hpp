#pragma once
// Failed joins by room name from each IP address. A private room's only secret is its
// four-digit code, so an address that keeps naming rooms that are not there (or are closed
// or full) must wait before it may name rooms again: trying all 9 000 codes takes hours
// instead of seconds. Bounded: at most `max_addresses` are remembered, and an address is
// forgotten once its window and its wait are over.

#include <cstddef>
#include <string>
#include <unordered_map>

namespace manja::server {

class JoinGuard {
  public:
    // `failures` failed joins within `window` seconds make the address wait `lockout` seconds.
    JoinGuard(std::size_t failures, double window, double lockout,
              std::size_t max_addresses = 65536);

    // Seconds the address must still wait, or 0 when it may name rooms now.
    double wait(const std::string& address, double now) const;
    // Counts a failed join; true when this failure starts a wait.
    bool failed(const std::string& address, double now);
    void forget_idle(double now);
    std::size_t tracked() const { return addresses_.size(); }

  private:
    struct Record {
        double window_start = 0;
        std::size_t failures = 0;
        double locked_until = 0;
    };

    std::size_t failures_;
    double window_;
    double lockout_;
    std::size_t max_addresses_;
    std::unordered_map<std::string, Record> addresses_;
};

}  // namespace manja::server
