/*
 * Keeps one record per address, shared by three steps: failed() creates and counts into it, wait()
 * reads its lock without changing anything, and forget_idle() drops it. The times passed in must
 * come from one clock, since they are compared with stored ones.
 */
#include "server/join_guard.hpp"

#include <algorithm>

namespace manja::server {

JoinGuard::JoinGuard(std::size_t failures, double window, double lockout, std::size_t max_addresses)
    : failures_(std::max<std::size_t>(1, failures)),
      window_(window),
      lockout_(lockout),
      max_addresses_(max_addresses) {}

double JoinGuard::wait(const std::string& address, double now) const {
    const auto it = addresses_.find(address);
    if (it == addresses_.end()) return 0;
    return std::max(0.0, it->second.locked_until - now);
}

bool JoinGuard::failed(const std::string& address, double now) {
    auto it = addresses_.find(address);
    if (it == addresses_.end()) {
        // The sweep walks the whole map, so here it runs only when a new address finds the map
        // full.
        if (addresses_.size() >= max_addresses_) forget_idle(now);
        // Still full: every slot is an address failing right now; the rate of new
        // connections per address bounds what one more can learn.
        if (addresses_.size() >= max_addresses_) return false;
        it = addresses_.emplace(address, Record{now, 0, 0}).first;
    }
    Record& r = it->second;
    // The window is fixed from its first failure, not sliding: with 3 failures in 60 s, failures
    // at 0, 50 and 61 start no wait, because the one at 61 opens a new window with count 1.
    if (now - r.window_start >= window_) {
        r.window_start = now;
        r.failures = 0;
    }
    if (++r.failures < failures_) return false;
    r.failures = 0;
    r.window_start = now;
    r.locked_until = now + lockout_;
    return true;
}

void JoinGuard::forget_idle(double now) {
    std::erase_if(addresses_, [&](const auto& entry) {
        const Record& r = entry.second;
        return r.locked_until <= now && now - r.window_start >= window_;
    });
}

}  // namespace manja::server
