/*
 * Counts attempts per address in fixed windows: allowed() only reads the counts, while note() adds
 * to them and opens or renews windows.
 */
#include "server/accounts/attempt_limiter.hpp"

namespace manja::server::accounts {

bool AttemptLimiter::allowed(const std::string& address, std::int64_t now_ms) {
    std::lock_guard held(mutex_);
    const auto it = counts_.find(address);
    return it == counts_.end() || now_ms - it->second.since_ms >= window_ms_ ||
           it->second.attempts < max_attempts_;
}

void AttemptLimiter::note(const std::string& address, std::int64_t now_ms) {
    std::lock_guard held(mutex_);
    if (counts_.size() >= max_addresses_ && !counts_.contains(address)) {
        std::erase_if(counts_,
                      [&](const auto& kv) { return now_ms - kv.second.since_ms >= window_ms_; });
        if (counts_.size() >= max_addresses_) return;  // remembered addresses are all busy
    }
    Count& c = counts_[address];
    // A window runs from its first attempt and does not slide. A new entry starts with since_ms 0,
    // so under a clock counting from 1970 it is also stamped with the present time here.
    if (now_ms - c.since_ms >= window_ms_) c = Count{now_ms, 0};
    ++c.attempts;
}

}  // namespace manja::server::accounts
