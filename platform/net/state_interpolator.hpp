#pragma once
// Positions and rotations of remote objects, sampled by the server's clock as their owners
// stream them, read back a little in the past so that motion between samples is smooth:
// between two samples the pose is blended; past the last one the last motion carries on for one
// send interval (a sample late or lost), then the pose holds.
//
// An owner sends a still object only now and then, so the first sample after a pause can follow
// the last one by a second or more. Blending across that gap would start the move long before
// it happened; instead the old pose is held until one send interval before the new sample.

#include <array>
#include <cstddef>
#include <optional>
#include <unordered_map>

#include "platform/core/math.hpp"

namespace manja::net {

struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
};

class StateInterpolator {
  public:
    static constexpr std::size_t kSamples = 8;
    // A gap this many send intervals long counts as a pause.
    static constexpr double kPauseIntervals = 2.5;

    // Seconds between an owner's samples while its object moves.
    void set_send_interval(double seconds);
    double send_interval() const { return send_interval_; }

    // A sample of `view_id` at server time `time` (seconds). Older than the newest: dropped.
    void add(int view_id, double time, const Pose& pose);
    std::optional<Pose> pose_at(int view_id, double time) const;
    void remove(int view_id) { tracks_.erase(view_id); }
    void clear() { tracks_.clear(); }
    std::size_t size() const { return tracks_.size(); }

    template <class Fn>
    void for_each(double time, Fn&& fn) const {
        for (const auto& [id, track] : tracks_) fn(id, track.at(time));
    }

  private:
    struct Track {
        std::array<double, kSamples> times{};
        std::array<Pose, kSamples> poses{};
        std::size_t count = 0;
        std::size_t head = 0;  // index of the oldest sample
        Pose at(double time) const;
        double send_interval = 1.0 / 15;
        void push(double time, const Pose& pose);
        double time_of(std::size_t i) const { return times[(head + i) % kSamples]; }
        const Pose& pose_of(std::size_t i) const { return poses[(head + i) % kSamples]; }
    };
    std::unordered_map<int, Track> tracks_;
    double send_interval_ = 1.0 / 15;
};

}  // namespace manja::net
