/*
 * Calls the given probe and publishes its answer through an atomic. In background mode the thread
 * loops in run(), which calls refresh() and then sleeps; refresh() may also be called from
 * outside, and probe_mutex_ keeps the two apart.
 */
#include "platform/device/reachability_watcher.hpp"

#include "platform/core/log.hpp"

#include <exception>
#include <string>

namespace manja::device {

ReachabilityWatcher::ReachabilityWatcher(Probe probe, Mode mode, std::chrono::milliseconds interval)
    : probe_(std::move(probe)), interval_(interval) {
    if (mode == Mode::Background && probe_)
        thread_ = std::jthread([this](std::stop_token stop) { run(stop); });
}

ReachabilityWatcher::~ReachabilityWatcher() {
    if (!thread_.joinable()) return;
    thread_.request_stop();  // wakes the wait below through its stop callback
    thread_.join();
}

void ReachabilityWatcher::refresh() {
    if (!probe_) return;
    std::lock_guard lock(probe_mutex_);
    // Stays NotReachable when the probe throws, so a failing check replaces an earlier good
    // answer.
    Reachability next = Reachability::NotReachable;
    try {
        next = probe_();
        if (probe_failing_) log::info("Reachability check works again");
        probe_failing_ = false;
    } catch (const std::exception& e) {
        // Logged once per failing stretch, not every second.
        if (!probe_failing_) log::warning(std::string("Reachability check failed: ") + e.what());
        probe_failing_ = true;
    }
    value_.store(next, std::memory_order_release);
}

void ReachabilityWatcher::run(std::stop_token stop) {
    while (!stop.stop_requested()) {
        refresh();
        std::unique_lock lock(wait_mutex_);
        // The predicate is never true, so the sleep ends only when the interval has passed or a
        // stop is requested.
        wake_.wait_for(lock, stop, interval_, [] { return false; });
    }
}

}  // namespace manja::device
