#pragma once
// Keeps the latest reachability in an atomic so that the main thread can ask at any time
// without waiting. A background thread runs the probe right away and then once per interval.

#include "platform/device/device.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace manja::device {

class ReachabilityWatcher {
  public:
    using Probe = std::function<Reachability()>;
    enum class Mode { Background, Manual };

    // Manual: no thread; the value changes only through refresh().
    explicit ReachabilityWatcher(Probe probe, Mode mode = Mode::Background,
                                 std::chrono::milliseconds interval = std::chrono::seconds(1));
    ~ReachabilityWatcher();  // wakes and joins the thread at once

    ReachabilityWatcher(const ReachabilityWatcher&) = delete;
    ReachabilityWatcher& operator=(const ReachabilityWatcher&) = delete;

    Reachability current() const noexcept { return value_.load(std::memory_order_acquire); }

    // Runs the probe on the calling thread and stores its answer (never two probes at once).
    void refresh();

  private:
    void run(std::stop_token stop);

    Probe probe_;
    std::chrono::milliseconds interval_;
    std::atomic<Reachability> value_{Reachability::NotReachable};
    std::mutex probe_mutex_;
    bool probe_failing_ = false;  // guarded by probe_mutex_
    std::mutex wait_mutex_;
    std::condition_variable_any wake_;
    std::jthread thread_;  // last: stopped and joined before the rest goes
};

}  // namespace manja::device
