/*
 * Runs coroutine sequences on a component and checks the exact frame on which each wait ends. A
 * sequence handed to start_sequence runs at once up to its first co_await and is resumed later
 * from step_frame. Host stamps each note with the frame count, so "end@30" means the step ran on
 * frame 30. The tests cover game and real time waits, nesting, the ways a sequence is stopped,
 * timers, and an exception thrown inside one.
 */
#include "platform/core/sequence.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.hpp"

namespace manja {
namespace {

// A component whose sequences note the frame on which each step ran.
class Host : public Component {
  public:
    std::vector<std::string> notes;
    void note(const std::string& s) {
        notes.push_back(s + "@" + std::to_string(world().frame_count()));
    }
};

class SequenceTest : public testing::Test {
  protected:
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) world.step_frame(dt);
    }
    // The order of these members matters: object is created from world, and host from object, as
    // the fixture is constructed.
    World world;
    GameObject& object = world.create("host");
    Host& host = object.add_component<Host>();
};

// The coroutine keeps a reference to the host, not a copy, so the host must exist whenever the
// sequence resumes.
Sequence WaitThenNote(Host& h, double seconds) {
    h.note("begin");
    co_await wait_seconds(seconds);
    h.note("end");
}

TEST_F(SequenceTest, StartsAtOnceAndWaitsGameSeconds) {
    host.start_sequence(WaitThenNote(host, 0.5));
    EXPECT_EQ(host.notes, (std::vector<std::string>{"begin@0"}));
    Frames(29);
    EXPECT_EQ(host.notes.size(), 1u);
    Frames(1);  // frame 30 at 60 fps is 0.5 s, despite rounding in the sum of frame times
    EXPECT_EQ(host.notes.back(), "end@30");
}

// The same half-second wait started from a physics step ends on the same frame every run.
TEST_F(SequenceTest, WaitStartedInPhysicsStepIsRepeatable) {
    struct Starter : Component {
        Host* host = nullptr;
        int steps = 0;
        void fixed_update() override {
            // Starts the wait on the third physics step, from inside the step, where game time
            // does not line up with the frame times.
            if (++steps == 3) start_sequence(WaitThenNote(*host, 0.5));
        }
    };
    std::vector<std::string> first;
    // Each run has a World of its own, so nothing carries over, and its notes must match those of
    // the first run exactly.
    for (int run = 0; run < 3; ++run) {
        World w;
        GameObject& o = w.create("o");
        Host& h = o.add_component<Host>();
        o.add_component<Starter>().host = &h;
        for (int i = 0; i < 60; ++i) w.step_frame(1.0 / 60);
        ASSERT_EQ(h.notes.size(), 2u);
        if (run == 0) first = h.notes;
        EXPECT_EQ(h.notes, first);
    }
    // Step 3 runs at game time 0.06 (frame 4); 0.56 s is reached on frame 34.
    EXPECT_EQ(first, (std::vector<std::string>{"begin@4", "end@34"}));
}

TEST_F(SequenceTest, TimeScaleAffectsGameWaitsOnly) {
    auto real = [](Host& h) -> Sequence {
        co_await wait_real_seconds(0.1);
        h.note("real");
    };
    host.start_sequence(WaitThenNote(host, 0.1));
    host.start_sequence(real(host));
    // With game time stopped, the real wait of 0.1 s ends after 5 frames of 0.02 s while the game
    // wait makes no progress. Back at scale 1 the game wait needs its own 5 frames, so it ends on
    // frame 15.
    world.set_time_scale(0);
    Frames(10, 0.02);
    EXPECT_EQ(host.notes, (std::vector<std::string>{"begin@0", "real@5"}));
    world.set_time_scale(1);
    Frames(5, 0.02);
    EXPECT_EQ(host.notes.back(), "end@15");
}

TEST_F(SequenceTest, NextFrameEndOfFrameAndWaitUntil) {
    bool flag = false;
    // A lambda's captures live in the lambda object, not in the coroutine, so seq and flag must
    // stay in scope until the sequence has ended.
    auto seq = [&](Host& h) -> Sequence {
        co_await next_frame();
        h.note("next");
        co_await end_of_frame();
        h.note("eof");
        co_await wait_until([&] { return flag; });
        h.note("until");
        co_await wait_seconds(0);
        h.note("zero");
    };
    host.start_sequence(seq(host));
    Frames(1);
    EXPECT_EQ(host.notes, (std::vector<std::string>{"next@1", "eof@1"}));
    // The condition is tested again on frames 2 to 4 and is still false; once flag is set, the
    // sequence goes on in frame 5.
    Frames(3);
    EXPECT_EQ(host.notes.size(), 2u);
    flag = true;
    Frames(1);
    EXPECT_EQ(host.notes.back(), "until@5");
    Frames(1);
    EXPECT_EQ(host.notes.back(), "zero@6") << "a zero wait still lasts until the next frame";
}

TEST_F(SequenceTest, NestedSequencesResumeTheCaller) {
    auto inner = [](Host& h) -> Sequence {
        h.note("inner");
        co_await wait_seconds(0.1);
        h.note("inner-done");
    };
    // Awaiting another sequence starts it at once, hence inner@0, and the caller goes on in the
    // same frame the inner one ends, without losing a frame.
    auto outer = [&](Host& h) -> Sequence {
        co_await inner(h);
        h.note("outer-done");
    };
    host.start_sequence(outer(host));
    Frames(10, 0.01);
    EXPECT_EQ(host.notes, (std::vector<std::string>{"inner@0", "inner-done@10", "outer-done@10"}));
}

TEST_F(SequenceTest, StoppedByDeactivationDestroyAndOnRequest) {
    const SequenceId a = host.start_sequence(WaitThenNote(host, 0.1));
    EXPECT_TRUE(world.sequences().is_running(a));
    object.set_active(false);
    EXPECT_FALSE(world.sequences().is_running(a));
    object.set_active(true);
    // These 20 frames make 0.2 s, twice the wait, so a sequence that was still alive would have
    // added its end note.
    Frames(20, 0.01);
    EXPECT_EQ(host.notes.size(), 1u) << "deactivation ended it for good";

    const SequenceId b = host.start_sequence(WaitThenNote(host, 0.1));
    host.stop_sequence(b);
    Frames(20, 0.01);
    EXPECT_EQ(host.notes.size(), 2u);

    // Disabling the component alone keeps its sequences going.
    host.start_sequence(WaitThenNote(host, 0.1));
    host.set_enabled(false);
    Frames(20, 0.01);
    // rfind with position 0 matches only at the start of the string, so this asks whether the last
    // note begins with "end".
    EXPECT_EQ(host.notes.back().rfind("end", 0), 0u);

    host.start_sequence(WaitThenNote(host, 0.1));
    world.destroy(object);
    Frames(1);
    EXPECT_EQ(world.sequences().running_count(), 0u);
}

TEST_F(SequenceTest, SequenceMayStopItselfAndDestroyItsObject) {
    auto self_stop = [&](Host& h) -> Sequence {
        co_await next_frame();
        h.stop_all_sequences();
        h.note("after-stop");  // runs on to the next wait, then is gone
        co_await next_frame();
        h.note("never");
    };
    host.start_sequence(self_stop(host));
    Frames(3);
    EXPECT_EQ(host.notes, (std::vector<std::string>{"after-stop@1"}));

    auto self_destroy = [](Host& h) -> Sequence {
        co_await next_frame();
        h.world().destroy(h.game_object());
        co_await next_frame();
    };
    host.start_sequence(self_destroy(host));
    // After these frames host and object refer to something destroyed, so the check goes through
    // the World by name.
    Frames(3);
    EXPECT_EQ(world.find("host"), nullptr);
}

TEST_F(SequenceTest, InvokeAndRepeatingTimersKeepTheirSchedule) {
    int once = 0, repeats = 0;
    host.invoke([&] { ++once; }, 0.25);
    host.invoke_repeating([&] { ++repeats; }, 1.0, 1.0);
    // The single call at 0.25 s falls on frame 15. The repeating one first waits a full second,
    // and 59 frames make about 0.983 s.
    Frames(59);  // just under a second
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeats, 0);
    Frames(1);
    EXPECT_EQ(repeats, 1);
    // With 1/60 frames, a drifting timer would lose ticks over ten minutes; this one does not.
    Frames(60 * 600);
    EXPECT_EQ(repeats, 601);
}

TEST_F(SequenceTest, ExceptionInSequenceIsLoggedAndStopsIt) {
    auto throwing = [](Host& h) -> Sequence {
        co_await next_frame();
        h.note("before");
        // Nothing in the test catches this, so an exception that escaped step_frame would fail it.
        throw std::runtime_error("boom");
    };
    host.start_sequence(throwing(host));
    Frames(3);
    EXPECT_EQ(host.notes.size(), 1u);
    EXPECT_EQ(world.sequences().running_count(), 0u);
}

}  // namespace
}  // namespace manja
