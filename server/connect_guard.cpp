/*
 * Tops up an address's bucket for the time since its last attempt, then takes one token or
 * refuses. Full buckets are swept out only when a new address finds the table full.
 */
#include "server/connect_guard.hpp"

#include <algorithm>

namespace manja::server {

// A burst below 1 could never hold the whole token an attempt costs.
ConnectGuard::ConnectGuard(double per_second, double burst, std::size_t max_addresses)
    : rate_(per_second), burst_(std::max(1.0, burst)), max_addresses_(max_addresses) {
    buckets_.reserve(std::min<std::size_t>(max_addresses_, 1024));
}

void ConnectGuard::forget_idle(double now) {
    // A bucket that would be full again holds nothing worth remembering.
    const double refill = burst_ / rate_;
    std::erase_if(buckets_, [&](const auto& e) { return now - e.second.last >= refill; });
    last_sweep_ = now;
}

bool ConnectGuard::allow(std::uint32_t address, double now) {
    auto it = buckets_.find(address);
    if (it == buckets_.end()) {
        if (buckets_.size() >= max_addresses_ && now - last_sweep_ >= 0.1) forget_idle(now);
        if (buckets_.size() >= max_addresses_) return true;
        it = buckets_.emplace(address, Bucket{burst_, now}).first;
    }
    Bucket& b = it->second;
    // At 5 a second, an empty bucket gains 2 tokens in 0.4 s.
    b.tokens = std::min(burst_, b.tokens + (now - b.last) * rate_);
    b.last = now;
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

}  // namespace manja::server
