/*
 * Turns finger and mouse events fed to an Input into the list of touches a game reads in a frame,
 * and checks phases, positions and order. A test queues events, steps the world, and looks at the
 * copy a component took in its update, or asks the input directly afterwards. Two rules run
 * through the cases: events wait for the next frame, and a touch shows one phase per frame, so a
 * begin and an end fed together take two frames to be seen. Button state, releasing everything at
 * once and the conversion of window positions are covered too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"

namespace manja {
namespace {

constexpr double kFrame = 1.0 / 60;

// Copies the touches the game sees in its frame update.
class TouchProbe : public Component {
  public:
    explicit TouchProbe(const Input& input) : input_(input) {}
    // Copied, so a test can keep one frame's touches while later frames change the input's own
    // list.
    void update() override { seen.assign(input_.touches().begin(), input_.touches().end()); }
    std::vector<Touch> seen;

  private:
    const Input& input_;
};

class TouchTest : public ::testing::Test {
  protected:
    TouchTest() {
        input.attach(world);
        probe = &world.create("probe").add_component<TouchProbe>(input);
    }
    std::vector<Touch> frame() {
        world.step_frame(kFrame);
        return probe->seen;
    }
    // Steps a frame as well, so two calls in a row look at two different frames.
    std::vector<TouchPhase> phases() {
        std::vector<TouchPhase> out;
        for (const Touch& t : frame()) out.push_back(t.phase);
        return out;
    }

    // Declared before world, so it outlives the probe that holds a reference to it.
    Input input;
    World world;
    TouchProbe* probe = nullptr;
};

using P = TouchPhase;
using Phases = std::vector<TouchPhase>;

TEST_F(TouchTest, PhasesFollowTheFingerAndTheEndShowsOnce) {
    input.touch_begin(7, 100, 200);
    auto t = frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].id, 7);
    EXPECT_EQ(t[0].phase, P::Began);
    EXPECT_EQ(t[0].position, Vec2(100, 200));
    // A new touch has no earlier position to measure from, so its first delta is zero.
    EXPECT_EQ(t[0].delta_position, Vec2(0, 0));

    t = frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, P::Stationary);

    // Up the screen is +y; two moves in one frame add up.
    input.touch_move(7, 100, 260);
    input.touch_move(7, 110, 300);
    t = frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, P::Moved);
    EXPECT_EQ(t[0].position, Vec2(110, 300));
    // Measured from the last frame's (100, 200), so the stop at (100, 260) is never shown by
    // itself.
    EXPECT_EQ(t[0].delta_position, Vec2(10, 100));

    // A move to where the finger already is, is no move.
    input.touch_move(7, 110, 300);
    t = frame();
    EXPECT_EQ(t[0].phase, P::Stationary);
    EXPECT_EQ(t[0].delta_position, Vec2(0, 0));

    // The end carries its own position: a lift 20 pixels higher gives an Ended touch with delta
    // (0, 20) and no Moved frame before it.
    input.touch_end(7, 110, 320);
    t = frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, P::Ended);
    EXPECT_EQ(t[0].position, Vec2(110, 320));
    EXPECT_EQ(t[0].delta_position, Vec2(0, 20));

    // An ended touch is listed for one frame, then leaves the list.
    EXPECT_TRUE(frame().empty());
}

// A quick swipe fed between two frames must keep its start and end apart: the start position
// is where the swipe is measured from.
TEST_F(TouchTest, SwipeBetweenTwoFramesShowsBeganThenEnded) {
    input.touch_begin(1, 300, 100);
    input.touch_move(1, 300, 150);
    input.touch_end(1, 300, 180);
    auto t = frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, P::Began);
    // The move and the end are held back, so y reads 100 here although the finger has already
    // lifted at 180.
    EXPECT_EQ(t[0].position, Vec2(300, 100));

    t = frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, P::Ended);
    EXPECT_EQ(t[0].position, Vec2(300, 180));
    // 180 - 100 = 80: the waiting move to 150 is folded into the end and no distance is lost.
    EXPECT_EQ(t[0].delta_position, Vec2(0, 80));

    EXPECT_TRUE(frame().empty());
}

TEST_F(TouchTest, CancelShowsCanceledOnceEvenRightAfterTheBegin) {
    input.touch_begin(1, 10, 10);
    frame();
    input.touch_cancel(1);
    EXPECT_EQ(phases(), (Phases{P::Canceled}));
    EXPECT_TRUE(frame().empty());

    input.touch_begin(2, 10, 10);
    // The cancel does not swallow the begin, so a game that gets Canceled here has already been
    // given Began.
    input.touch_cancel(2);
    EXPECT_EQ(phases(), (Phases{P::Began}));
    EXPECT_EQ(phases(), (Phases{P::Canceled}));
    EXPECT_TRUE(frame().empty());
}

// A double click inside one frame reuses the mouse's finger id; the second press waits until
// the first touch is gone, so the game sees two whole touches.
TEST_F(TouchTest, SecondPressOfTheSameFingerWaitsForTheFirstToGo) {
    input.touch_begin(kMouseTouchId, 50, 50);
    input.touch_end(kMouseTouchId, 50, 50);
    input.touch_begin(kMouseTouchId, 52, 50);
    input.touch_end(kMouseTouchId, 52, 50);

    std::vector<std::pair<TouchPhase, int>> seen;
    // Four frames hold the four expected entries; the fifth would catch a touch that shows once
    // too often.
    for (int i = 0; i < 5; ++i) {
        for (const Touch& t : frame()) seen.emplace_back(t.phase, t.tap_count);
    }
    // The second press lands two pixels from the first lift and soon after it, so it counts as tap
    // 2, both when it begins and when it ends.
    const std::vector<std::pair<TouchPhase, int>> expected = {
        {P::Began, 1}, {P::Ended, 1}, {P::Began, 2}, {P::Ended, 2}};
    EXPECT_EQ(seen, expected);
}

TEST_F(TouchTest, BeginWithoutAnEndCancelsTheOldTouch) {
    input.touch_begin(3, 10, 10);
    frame();
    // Finger 3 is still down. The old touch is canceled first and the new one begins a frame
    // later, so the id does not stand for two touches in one frame.
    input.touch_begin(3, 400, 400);
    auto t = frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, P::Canceled);
    t = frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, P::Began);
    EXPECT_EQ(t[0].position, Vec2(400, 400));
}

TEST_F(TouchTest, FingersKeepTheOrderTheyWentDownIn) {
    input.touch_begin(5, 1, 1);
    input.touch_begin(2, 2, 2);
    input.touch_begin(9, 3, 3);
    frame();
    // Finger 5 keeps the first place while its end is shown, and only in the next frame do 2 and 9
    // move up. An index is therefore good for one frame; the id is what follows a finger.
    input.touch_end(5, 1, 1);
    input.touch_move(9, 3, 30);
    auto t = frame();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].phase, P::Ended);
    EXPECT_EQ(t[1].phase, P::Stationary);
    EXPECT_EQ(t[2].phase, P::Moved);
    t = frame();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].id, 2);
    EXPECT_EQ(t[1].id, 9);
}

TEST_F(TouchTest, EventsForUnknownFingersAreIgnored) {
    // Finger 4 never went down, and a move, end or cancel must not start a touch for it.
    input.touch_move(4, 1, 1);
    input.touch_end(4, 1, 1);
    input.touch_cancel(4);
    EXPECT_TRUE(frame().empty());
}

TEST_F(TouchTest, FingersBeyondTheLimitAreIgnoredWithOneWarning) {
    log::set_capture(true);
    // Empties the capture, so lines logged earlier do not count towards the one expected below.
    log::take_captured();
    // Three begins more than fit: the list stops at kMaxTouches, and the three refusals share one
    // log line.
    for (int i = 0; i < static_cast<int>(Input::kMaxTouches) + 3; ++i) input.touch_begin(i, 0, 0);
    EXPECT_EQ(frame().size(), Input::kMaxTouches);
    const auto lines = log::take_captured();
    log::set_capture(false);
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(TouchTest, TouchIndexOutsideTheListThrows) {
    input.touch_begin(1, 0, 0);
    frame();
    EXPECT_EQ(input.touch(0).id, 1);
    // With one touch listed only index 0 is valid; the next index and a negative one throw instead
    // of returning some default touch.
    EXPECT_THROW(input.touch(1), std::out_of_range);
    EXPECT_THROW(input.touch(-1), std::out_of_range);
}

TEST_F(TouchTest, LeftMouseButtonIsAFinger) {
    // The left button feeds two things at once, a touch under the mouse's id and the button state,
    // and both change in the same frame.
    input.mouse_press(0, 40, 60);
    auto t = frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].id, kMouseTouchId);
    EXPECT_EQ(t[0].phase, P::Began);
    EXPECT_TRUE(input.mouse_button(0));
    EXPECT_TRUE(input.mouse_button_down(0));

    input.mouse_move(40, 90);
    t = frame();
    EXPECT_EQ(t[0].phase, P::Moved);
    EXPECT_EQ(t[0].delta_position, Vec2(0, 30));
    EXPECT_EQ(input.mouse_position(), Vec2(40, 90));
    // Down lasts one frame, although the button is still held while the mouse moves.
    EXPECT_FALSE(input.mouse_button_down(0));

    input.mouse_release(0, 40, 95);
    t = frame();
    EXPECT_EQ(t[0].phase, P::Ended);
    EXPECT_TRUE(input.mouse_button_up(0));
    EXPECT_FALSE(input.mouse_button(0));
    EXPECT_TRUE(frame().empty());
}

TEST_F(TouchTest, OtherMouseButtonsAndPlainMovesAreNoFinger) {
    input.mouse_move(5, 5);
    input.mouse_press(1, 5, 5);
    EXPECT_TRUE(frame().empty());
    EXPECT_TRUE(input.mouse_button_down(1));
    EXPECT_EQ(input.mouse_position(), Vec2(5, 5));
    // A button number that was not pressed reads false instead of failing.
    EXPECT_FALSE(input.mouse_button(7));

    // This only stops the touch from being made; the left button still reads as held.
    input.set_mouse_as_touch(false);
    input.mouse_press(0, 5, 5);
    EXPECT_TRUE(frame().empty());
    EXPECT_TRUE(input.mouse_button(0));
}

TEST_F(TouchTest, ReleaseAllCancelsFingersAndLiftsKeysAndButtons) {
    input.touch_begin(1, 0, 0);
    input.key_press(Key::Up);
    input.mouse_press(1, 0, 0);
    frame();
    input.release_all();
    // Stepping the frame here is what takes the releases in, so the key and button checks below
    // must come after it.
    EXPECT_EQ(phases(), (Phases{P::Canceled}));
    EXPECT_TRUE(input.key_up(Key::Up));
    EXPECT_FALSE(input.key(Key::Up));
    EXPECT_TRUE(input.mouse_button_up(1));
    EXPECT_TRUE(frame().empty());

    // A key that went down in the same batch is still seen down for one frame.
    input.key_press(Key::Space);
    input.release_all();
    frame();
    EXPECT_TRUE(input.key_down(Key::Space));
    frame();
    EXPECT_TRUE(input.key_up(Key::Space));
}

TEST_F(TouchTest, WindowPositionsTurnIntoBottomLeftPixels) {
    // The conversion needs the height: y becomes 600 - 100 = 500, and a point on the window's
    // lower edge becomes 0.
    input.set_screen_size(800, 600);
    EXPECT_EQ(input.from_top_left(10, 100), Vec2(10, 500));
    EXPECT_EQ(input.from_top_left(0, 600), Vec2(0, 0));
    EXPECT_EQ(input.screen_width(), 800);
    EXPECT_EQ(input.screen_height(), 600);
}

// Feeds an end in its update and looks again in its late update.
class MidFrameFeeder : public Component {
  public:
    explicit MidFrameFeeder(Input& input) : input_(input) {}
    void update() override {
        // The count is checked first because touch(0) throws on an empty list.
        if (input_.touch_count() == 1) input_.touch_end(input_.touch(0).id, 0, 0);
    }
    void late_update() override {
        if (input_.touch_count() == 1) late_phase = input_.touch(0).phase;
    }
    // Starts as a phase the test does not expect, so a late update that found no touch would fail
    // the check.
    TouchPhase late_phase = TouchPhase::Stationary;

  private:
    Input& input_;
};

TEST_F(TouchTest, EventsFedDuringAFrameWaitForTheNext) {
    auto& feeder = world.create("feeder").add_component<MidFrameFeeder>(input);
    input.touch_begin(1, 0, 0);
    EXPECT_EQ(phases(), (Phases{P::Began}));
    // The end was fed in update, yet late_update of the same frame still reads Began: the touches
    // stay fixed until the next frame.
    EXPECT_EQ(feeder.late_phase, P::Began);
    EXPECT_EQ(phases(), (Phases{P::Ended}));
}

}  // namespace
}  // namespace manja
