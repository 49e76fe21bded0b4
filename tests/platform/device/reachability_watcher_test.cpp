/*
 * Checks how ReachabilityWatcher caches the result of a probe, both when a background thread polls
 * and when refresh() is called by hand. The probes are lambdas over local variables, so a test
 * changes the network by storing a value. Background tests wait with eventually(), as the new
 * value arrives on another thread; manual tests can check right after refresh(). The captured
 * variables are declared before the watcher, so they outlive it.
 */
#include "platform/device/reachability_watcher.hpp"
#include "platform/core/log.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

namespace manja::device {
namespace {

using namespace std::chrono_literals;

// Waits for a condition that another thread makes true; the deadline only guards against a hang.
template <typename Condition>
bool eventually(Condition condition) {
    // Polls every millisecond and returns as soon as the condition holds, so the 10 seconds are
    // spent only on a failure.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(ReachabilityWatcher, CachedValueFollowsTheProbe) {
    // Atomic because the test writes it while the watcher's thread reads it.
    std::atomic<Reachability> network{Reachability::ViaLocalAreaNetwork};
    ReachabilityWatcher watcher([&] { return network.load(); },
                                ReachabilityWatcher::Mode::Background, 2ms);

    for (Reachability next : {Reachability::ViaLocalAreaNetwork, Reachability::NotReachable,
                              Reachability::ViaCarrierData, Reachability::NotReachable}) {
        SCOPED_TRACE(reachability_name(next));
        network = next;
        // The watcher may still hold the previous value for a poll or two, so this waits for the
        // change. The cached value reads NotReachable before a probe has finished, so seeing the
        // first entry proves that one ran.
        EXPECT_TRUE(eventually([&] { return watcher.current() == next; }));
    }
}

TEST(ReachabilityWatcher, AnswersAtOnceWhileAProbeIsStuck) {
    std::promise<void> release;
    // A shared future can be waited on repeatedly, and once released it returns at once, so a
    // later probe would not block.
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> probing{false};
    ReachabilityWatcher watcher(
        [&] {
            probing = true;
            released.wait();
            return Reachability::ViaLocalAreaNetwork;
        },
        ReachabilityWatcher::Mode::Background, 1h);

    // Makes sure the probe is really blocked before current() is read; otherwise the next check
    // could run before it had begun.
    ASSERT_TRUE(eventually([&] { return probing.load(); }));
    EXPECT_EQ(watcher.current(), Reachability::NotReachable);  // last known, not a wait
    // Must happen before the test ends, or the probe would stay blocked on the future.
    release.set_value();
    EXPECT_TRUE(eventually([&] { return watcher.current() == Reachability::ViaLocalAreaNetwork; }));
}

TEST(ReachabilityWatcher, StopsBetweenPollsWithoutWaitingOutTheInterval) {
    std::atomic<int> probes{0};
    // Held by pointer so that the test can choose the moment of destruction and time it.
    auto watcher = std::make_unique<ReachabilityWatcher>(
        [&] {
            ++probes;
            return Reachability::ViaLocalAreaNetwork;
        },
        ReachabilityWatcher::Mode::Background, 1h);
    // The first probe runs at once and not after the interval of an hour. The thread then has only
    // the wait ahead of it.
    ASSERT_TRUE(eventually([&] { return probes.load() == 1; }));

    const auto start = std::chrono::steady_clock::now();
    watcher.reset();
    // An hour-long interval that was slept out would never get here in time.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    // Stopping must not trigger one more probe on the way out.
    EXPECT_EQ(probes.load(), 1);
}

TEST(ReachabilityWatcher, ManualModeProbesOnlyWhenAsked) {
    std::atomic<int> probes{0};
    std::atomic<Reachability> network{Reachability::ViaCarrierData};
    ReachabilityWatcher watcher(
        [&] {
            ++probes;
            return network.load();
        },
        ReachabilityWatcher::Mode::Manual, 1ms);

    std::this_thread::sleep_for(20ms);  // time enough for a stray thread to have polled
    EXPECT_EQ(probes.load(), 0);
    EXPECT_EQ(watcher.current(), Reachability::NotReachable);

    watcher.refresh();
    EXPECT_EQ(watcher.current(), Reachability::ViaCarrierData);
    network = Reachability::NotReachable;
    // The cache still holds the old value, because in manual mode a change is noticed only by the
    // next refresh().
    EXPECT_EQ(watcher.current(), Reachability::ViaCarrierData);
    watcher.refresh();
    EXPECT_EQ(watcher.current(), Reachability::NotReachable);
}

TEST(ReachabilityWatcher, AFailingProbeReadsAsOfflineAndIsLoggedOnce) {
    log::silence(true);
    log::set_capture(true);
    // A plain bool is enough, as manual mode probes only when this thread asks for it.
    bool fail = true;
    ReachabilityWatcher watcher(
        [&] {
            if (fail) throw std::runtime_error("no /proc");
            return Reachability::ViaLocalAreaNetwork;
        },
        ReachabilityWatcher::Mode::Manual);

    watcher.refresh();
    watcher.refresh();
    watcher.refresh();
    EXPECT_EQ(watcher.current(), Reachability::NotReachable);
    const auto lines = log::take_captured();
    const auto warnings = std::count_if(lines.begin(), lines.end(), [](const log::Line& l) {
        return l.level == log::Level::Warning && l.text.find("no /proc") != std::string::npos;
    });
    // Three failures in a row give a single warning, so a lasting fault does not fill the log.
    EXPECT_EQ(warnings, 1);

    fail = false;
    // The next good probe replaces the offline value, so a failure does not stop the watcher for
    // good.
    watcher.refresh();
    EXPECT_EQ(watcher.current(), Reachability::ViaLocalAreaNetwork);
    log::set_capture(false);
    log::silence(false);
}

}  // namespace
}  // namespace manja::device
