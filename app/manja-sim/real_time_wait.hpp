#pragma once
// Runs frames of the session at the pace of real time until a condition holds, so game time and
// a service's time agree while the driver waits on the network.

#include <functional>

namespace manja::sim {

// True once `done` holds, false when `seconds` of real time pass first; `step` runs one frame.
bool run_frames_until(const std::function<bool()>& done, double seconds,
                      const std::function<void()>& step);

}  // namespace manja::sim
