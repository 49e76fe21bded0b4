#include "platform/net/state_interpolator.hpp"

namespace manja::net {

void StateInterpolator::add(int view_id, double time, const Pose& pose) {
    Track& t = tracks_[view_id];
    if (t.count > 0) {
        const double last = t.time_of(t.count - 1);
        if (time <= last) return;  // late or repeated
        if (time - last > kPauseIntervals * send_interval_) {
            const Pose held = t.pose_of(t.count - 1);
            t.push(time - send_interval_, held);
        }
    }
    t.push(time, pose);
}

void StateInterpolator::Track::push(double time, const Pose& pose) {
    if (count == kSamples) {
        head = (head + 1) % kSamples;
        --count;
    }
    const std::size_t slot = (head + count) % kSamples;
    times[slot] = time;
    poses[slot] = pose;
    ++count;
}

std::optional<Pose> StateInterpolator::pose_at(int view_id, double time) const {
    const auto it = tracks_.find(view_id);
    if (it == tracks_.end() || it->second.count == 0) return std::nullopt;
    return it->second.at(time);
}

Pose StateInterpolator::Track::at(double time) const {
    if (time <= time_of(0)) return pose_of(0);
    for (std::size_t i = 1; i < count; ++i) {
        const double t1 = time_of(i);
        if (time > t1) continue;
        const double t0 = time_of(i - 1);
        const float f = static_cast<float>((time - t0) / (t1 - t0));
        const Pose& a = pose_of(i - 1);
        const Pose& b = pose_of(i);
        return Pose{glm::mix(a.position, b.position, f), glm::slerp(a.rotation, b.rotation, f)};
    }
    return pose_of(count - 1);
}

}  // namespace manja::net
