/*
 * Works out the wait from the last mark: start 20, interval 180, asked at 50, gives 150.
 */
#include "platform/ads/ad_pacing.hpp"

namespace manja::ads {

void AdPacing::start(double now) {
    if (started_) return;
    started_ = true;
    last_ = now;
}

double AdPacing::seconds_left(double now) const {
    if (!started_) return -1;
    const double left = last_ + interval_ - now;
    return left > 0 ? left : 0;
}

}  // namespace manja::ads
