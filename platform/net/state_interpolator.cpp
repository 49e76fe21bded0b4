/*
 * Keeps a short ring of timed poses for each view and answers what the pose was at a given time.
 * add() admits only samples newer than the last, so times within a track strictly increase; at()
 * relies on this when it divides by the gap between two samples.
 */
#include "platform/net/state_interpolator.hpp"

#include <algorithm>

namespace manja::net {

void StateInterpolator::set_send_interval(double seconds) {
    send_interval_ = seconds > 0 ? seconds : 1.0 / 15;
    // Each track holds its own copy of the interval for at(), so the existing ones must be updated
    // too.
    for (auto& [id, track] : tracks_) track.send_interval = send_interval_;
}

void StateInterpolator::add(int view_id, double time, const Pose& pose) {
    Track& t = tracks_[view_id];
    t.send_interval = send_interval_;
    if (t.count > 0) {
        const double last = t.time_of(t.count - 1);
        if (time <= last) return;  // late or repeated
        // After a long gap the old pose is repeated one interval before the new sample, so the
        // object stays put and then moves, instead of drifting through the whole pause. With
        // samples at 1.0 and 3.0 and an interval of 0.1, the held pose goes in at 2.9.
        if (time - last > kPauseIntervals * send_interval_) {
            const Pose held = t.pose_of(t.count - 1);
            t.push(time - send_interval_, held);
        }
    }
    t.push(time, pose);
}

void StateInterpolator::Track::push(double time, const Pose& pose) {
    // When the ring is full the oldest sample is dropped by moving `head`, which frees the slot
    // written next.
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
        // The first sample at or after `time` ends the search, so `time` lies after t0 and at most
        // at t1.
        if (time > t1) continue;
        const double t0 = time_of(i - 1);
        const float f = static_cast<float>((time - t0) / (t1 - t0));
        const Pose& a = pose_of(i - 1);
        const Pose& b = pose_of(i);
        return Pose{glm::mix(a.position, b.position, f), glm::slerp(a.rotation, b.rotation, f)};
    }
    // Past the newest sample (a late or lost one), the last motion carries on for at most one
    // send interval, then the pose holds.
    if (count < 2) return pose_of(count - 1);
    const double t0 = time_of(count - 2);
    const double t1 = time_of(count - 1);
    const double ahead = std::min(time - t1, send_interval);
    // A factor above 1 extends the line from a through b: with samples 0.1 apart and `time` 0.05
    // past the newest, f is 1.5.
    const float f = static_cast<float>(1.0 + ahead / (t1 - t0));
    const Pose& a = pose_of(count - 2);
    const Pose& b = pose_of(count - 1);
    return Pose{a.position + (b.position - a.position) * f,
                glm::normalize(glm::slerp(a.rotation, b.rotation, f))};
}

}  // namespace manja::net
