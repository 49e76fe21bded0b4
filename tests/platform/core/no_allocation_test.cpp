// Firing signals and starting timed sequences, once warm, do not reach the heap: the game does
// both every frame (a computer kite's every phase is a sequence).
#include <gtest/gtest.h>

#include "platform/core/frame_pool.hpp"
#include "platform/core/sequence.hpp"
#include "platform/core/signal.hpp"
#include "platform/core/world.hpp"
#include "tests/support/count_allocations.hpp"

namespace manja {
namespace {

class Phases : public Component {
  public:
    int phases = 0;
    Sequence Phase(double seconds) {
        ++phases;
        co_await wait_seconds(seconds);
        co_await Pause();
    }
    Sequence Pause() { co_await next_frame(); }
};

TEST(NoAllocation, SequencesStartedAndEndedReuseTheirMemory) {
    World world;
    Phases& host = world.create("host").add_component<Phases>();
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            if (i % 3 == 0) host.start_sequence(host.Phase(0.02));
            world.step_frame(1.0 / 60);
        }
    };
    run(60);  // warm: the pools and lists have grown to what the game needs
    const int before = host.phases;
    const heap::AllocationCount count;
    run(300);
    EXPECT_EQ(count.count(), 0u);
    EXPECT_EQ(host.phases - before, 100);
    EXPECT_GT(frame_pool::kept(), 0u);
}

TEST(NoAllocation, FiringASignal) {
    Signal<int, float> signal;
    int sum = 0;
    for (int i = 0; i < 8; ++i) signal.subscribe([&sum](int a, float) { sum += a; });
    signal.emit(1, 0);
    const heap::AllocationCount count;
    for (int i = 0; i < 1000; ++i) signal.emit(1, 0.5f);
    EXPECT_EQ(count.count(), 0u);
    EXPECT_EQ(sum, 8 * 1001);
}

}  // namespace
}  // namespace manja
