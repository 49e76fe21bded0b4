#include "platform/net/clock_estimator.hpp"

namespace manja::net {

void ClockEstimator::seed(std::uint64_t server_us, std::uint64_t received_us) {
    if (count_ > 0) return;
    offset_ = static_cast<std::int64_t>(server_us) - static_cast<std::int64_t>(received_us);
}

void ClockEstimator::add(std::uint64_t sent_us, std::uint64_t server_us,
                         std::uint64_t received_us) {
    if (received_us < sent_us) return;  // not a reply to anything this clock sent
    const auto rtt = static_cast<std::int64_t>(received_us - sent_us);
    // The server stamped its time about halfway through the trip.
    const std::int64_t offset =
        static_cast<std::int64_t>(server_us) - (static_cast<std::int64_t>(sent_us) + rtt / 2);
    samples_[next_] = {offset, rtt};
    next_ = (next_ + 1) % kWindow;
    if (count_ < kWindow) ++count_;
    last_rtt_ = rtt;
    const Sample* best = &samples_[0];
    for (std::size_t i = 1; i < count_; ++i) {
        if (samples_[i].rtt < best->rtt) best = &samples_[i];
    }
    offset_ = best->offset;
    best_rtt_ = best->rtt;
}

}  // namespace manja::net
