/*
 * Drives the virtual joystick through a real World and checks what a game component reads from it
 * in updates and physics steps. Tests queue presses, drags or touches between frames, a call to
 * frame() lets them take effect, and the checks run either in the Reader's hooks during the frame
 * or in the test body after it. Recentring and switching the indicator off act at once, without a
 * frame. The fixture attaches the Input to the world, and StickTouchTest adds a touch area so that
 * fingers work the same stick.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/input/joystick_indicator.hpp"

namespace manja {
namespace {

// Five physics steps fall into six of these frames, so a step lasts 0.02 s, a little longer than a
// frame. Tests that count steps depend on this ratio.
constexpr double kFrame = 1.0 / 60;

// Runs the test's checks where the game reads the stick: in updates and physics steps.
class Reader : public Component {
  public:
    std::function<void()> on_update;
    std::function<void()> on_fixed;
    void update() override {
        // Tests set only the hook they need, and calling an empty std::function throws.
        if (on_update) on_update();
    }
    void fixed_update() override {
        if (on_fixed) on_fixed();
    }
};

class JoystickTest : public ::testing::Test {
  protected:
    JoystickTest() {
        input.attach(world);
        reader = &world.create("reader").add_component<Reader>();
    }
    VirtualJoystick& stick() { return input.joystick(); }
    void frame() { world.step_frame(kFrame); }
    // The names of the buttons held, as the game would read them.
    std::vector<std::string_view> held() const {
        // The result follows the order of kButtonNames and not the order of pressing, so expected
        // lists put the moves before "JoyPress".
        std::vector<std::string_view> out;
        for (std::string_view n : VirtualJoystick::kButtonNames) {
            if (input.joystick().held(n)) out.push_back(n);
        }
        return out;
    }

    // Declared before the world and therefore destroyed after it, because the world's services
    // point to this object and its joystick.
    Input input;
    World world;
    Reader* reader = nullptr;
};

using Names = std::vector<std::string_view>;

TEST_F(JoystickTest, IsAServiceOfTheWorld) {
    EXPECT_EQ(world.services().find<VirtualJoystick>(), &stick());
    EXPECT_EQ(world.services().find<Input>(), &input);
    // Both services have to go; a lookup would otherwise still hand out pointers to an Input that
    // may no longer exist.
    input.detach(world);
    EXPECT_EQ(world.services().find<VirtualJoystick>(), nullptr);
    EXPECT_EQ(world.services().find<Input>(), nullptr);
}

// At 60 frames a second, one frame in six runs no physics step. A press must reach exactly one
// step, the first that runs after it, wherever in that pattern it falls.
TEST_F(JoystickTest, WentDownThisStepIsSeenByTheFirstStepAfterThePressOnly) {
    // Twelve starting points go through the six-frame pattern twice.
    for (int press_at = 0; press_at < 12; ++press_at) {
        SCOPED_TRACE("press before frame " + std::to_string(press_at));
        // A new world for each round starts the step clock from zero, so press_at alone decides
        // where in the pattern the press falls.
        Input in;
        World w;
        in.attach(w);
        auto& r = w.create("reader").add_component<Reader>();
        std::vector<bool> steps_after_press;
        bool pressed = false;
        r.on_fixed = [&] {
            // Steps before the press are left out, so entry 0 is the first step that could see it.
            if (pressed) steps_after_press.push_back(in.joystick().went_down_this_step("JoyPress"));
        };
        // The latest press comes before frame 11 and leaves nine frames, more than enough for the
        // two steps required below.
        for (int f = 0; f < 20; ++f) {
            if (f == press_at) {
                in.joystick().press("JoyPress");
                pressed = true;
            }
            w.step_frame(kFrame);
        }
        ASSERT_GE(steps_after_press.size(), 2u);
        EXPECT_TRUE(steps_after_press[0]);
        for (std::size_t i = 1; i < steps_after_press.size(); ++i) {
            EXPECT_FALSE(steps_after_press[i]) << "step " << i;
        }
    }
}

TEST_F(JoystickTest, PressBeforeAFrameWithoutAStepWaitsForTheNextFrame) {
    std::vector<std::pair<std::uint64_t, bool>> steps;
    reader->on_fixed = [&] {
        steps.emplace_back(world.frame_count(), stick().went_down_this_step("JoyPress"));
    };
    stick().press("JoyPress");
    frame();  // the first frame of 1/60 s runs no step
    frame();
    frame();
    // One frame is 0.0167 s, short of a 0.02 s step. The second frame brings the total to 0.033 s
    // and runs the first step, which sees the press; the third reaches 0.05 s and runs another,
    // which must not see it again.
    const std::vector<std::pair<std::uint64_t, bool>> expected = {{2, true}, {3, false}};
    EXPECT_EQ(steps, expected);
}

TEST_F(JoystickTest, WentDownThisFrameLastsOneFrameAndHeldUntilRelease) {
    std::vector<std::pair<bool, bool>> seen;  // held, went down
    reader->on_update = [&] {
        seen.emplace_back(stick().held("moveLeft"), stick().went_down_this_frame("moveLeft"));
    };
    stick().press("moveLeft");
    frame();
    frame();
    stick().release("moveLeft");
    frame();
    EXPECT_EQ(seen,
              (std::vector<std::pair<bool, bool>>{{true, true}, {true, false}, {false, false}}));
}

TEST_F(JoystickTest, PressAndReleaseBetweenFramesAreBothSeen) {
    std::vector<bool> step_seen;
    reader->on_fixed = [&] { step_seen.push_back(stick().went_down_this_step("JoyPress")); };
    stick().press("JoyPress");
    stick().release("JoyPress");
    // The tap is spread over two frames: the press shows in this one and the release in the next.
    // No step runs here, so the press is reported by the step of the second frame, the same frame
    // that ends with the button up.
    frame();
    EXPECT_TRUE(stick().held("JoyPress"));
    EXPECT_TRUE(stick().went_down_this_frame("JoyPress"));
    frame();
    EXPECT_FALSE(stick().held("JoyPress"));
    EXPECT_EQ(step_seen, (std::vector<bool>{true}));
}

// Offsets have y pointing up, and angles are in degrees counter-clockwise from straight up, so
// left is 90 and right is 270.
struct Direction {
    Vec2 offset;
    float angle;
    std::string_view button;  // empty: none held
};

TEST_F(JoystickTest, DragPicksTheAngleAndTheSectorsButton) {
    const float r = 100;
    // Turns an angle back into an offset: 90 degrees gives (-1, 0) times the length, which is to
    // the left.
    const auto at = [](float degrees, float length) {
        const float a = glm::radians(degrees);
        return Vec2(-std::sin(a), std::cos(a)) * length;
    };
    // The eight buttons lie 45 degrees apart. The cases at 20 and 25 degrees, and at 340 and 335,
    // fall on either side of the borders of the moveUp sector.
    const Direction cases[] = {
        {{0, 50}, 0, "moveUp"},       {{-50, 50}, 45, "moveTopLeft"},
        {{-50, 0}, 90, "moveLeft"},   {{-50, -50}, 135, "moveBottomLeft"},
        {{0, -50}, 180, "moveDown"},  {{50, -50}, 225, "moveBottomRight"},
        {{50, 0}, 270, "moveRight"},  {{50, 50}, 315, "moveTopRight"},
        {at(20, 80), 20, "moveUp"},   {at(25, 80), 25, "moveTopLeft"},
        {at(340, 80), 340, "moveUp"}, {at(335, 80), 335, "moveTopRight"},
        {{300, 0}, 270, "moveRight"},  // beyond the rim
    };
    for (const Direction& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " at " + std::to_string(c.angle));
        stick().drag_to(c.offset, r);
        frame();
        EXPECT_NEAR(stick().angle(), c.angle, 1e-3);
        EXPECT_EQ(held(), (Names{c.button}));
        // The stick is not let go between cases, so neighbouring cases must name different
        // buttons: a repeated one would be held but would not go down again.
        EXPECT_TRUE(stick().went_down_this_frame(c.button));
        // Only the last case tests the limit, with an offset of 300 against a radius of 100; the
        // small allowance is for rounding.
        EXPECT_LE(glm::length(stick().knob_offset()), r + 1e-3f);
    }
}

TEST_F(JoystickTest, DeadZoneHoldsNothingAndKeepsTheAngle) {
    stick().drag_to({-50, 0}, 100);
    frame();
    // About 5.8 units out of 100, which is inside the dead zone. Its own direction would be about
    // 329 degrees, so reading 90 below proves that the old angle was kept. The knob still shows
    // the small offset.
    stick().drag_to({3, 5}, 100);
    frame();
    EXPECT_TRUE(held().empty());
    EXPECT_NEAR(stick().angle(), 90, 1e-3);
    EXPECT_EQ(stick().knob_offset(), Vec2(3, 5));
}

TEST_F(JoystickTest, TurningToAnotherSectorSwapsTheButton) {
    stick().drag_to({0, 80}, 100);
    frame();
    // One frame has to do both halves of the swap, so that no frame shows two moves or none.
    stick().drag_to({-80, 0}, 100);
    frame();
    EXPECT_EQ(held(), (Names{"moveLeft"}));
    EXPECT_TRUE(stick().went_down_this_frame("moveLeft"));
    EXPECT_FALSE(stick().went_down_this_frame("moveUp"));
}

// The kite recentres the stick from its physics step; the buttons let go at once.
TEST_F(JoystickTest, RecentreReleasesMovesAtOnceAndCentresTheKnob) {
    stick().press("JoyPress");
    stick().drag_to({-80, 0}, 100);
    frame();
    // Starts as true so that only a reading taken inside the step can make the check pass.
    bool held_after = true;
    bool done = false;
    reader->on_fixed = [&] {
        // Later steps must not recentre again or overwrite the reading.
        if (done) return;
        stick().recentre();
        held_after = stick().any_move_held();
        done = true;
    };
    // The world's first frame runs no step, so the hook can fire only now that one frame has gone
    // by.
    frame();
    ASSERT_TRUE(done);
    EXPECT_FALSE(held_after);
    EXPECT_EQ(held(), (Names{"JoyPress"}));
    EXPECT_EQ(stick().knob_offset(), Vec2(0, 0));
    // Recentring also resets the angle, unlike the dead zone and a lifted finger, which both keep
    // the last one.
    EXPECT_EQ(stick().angle(), 0);
}

TEST_F(JoystickTest, RecentreDropsMovesQueuedBeforeIt) {
    stick().drag_to({-80, 0}, 100);
    stick().press("moveUp");
    stick().press("JoyPress");
    // The drag and the "moveUp" press are still waiting for a frame here. Recentring discards them
    // but leaves the "JoyPress" queued between them and itself.
    stick().recentre();
    frame();
    EXPECT_EQ(held(), (Names{"JoyPress"}));
}

TEST_F(JoystickTest, SetAngleWrapsIntoAFullTurn) {
    // Whole turns are added or taken away: -90 + 360 is 270 and 450 - 360 is 90. 360 itself reads
    // as 0, so the range excludes its upper end.
    const std::pair<float, float> cases[] = {{-90, 270}, {450, 90}, {360, 0}, {45, 45}};
    for (auto [given, read] : cases) {
        stick().set_angle(given);
        frame();
        EXPECT_NEAR(stick().angle(), read, 1e-4) << given;
    }
}

// The game reads the steering angle as the indicator object's roll; a drag to the left must
// turn the indicator's up axis to the player's left (counter-clockwise).
TEST_F(JoystickTest, IndicatorRollFollowsTheAngle) {
    GameObject& pad = world.create("joystick");
    GameObject& arrow = world.create("indicator", &pad.transform());
    arrow.add_component<JoystickIndicator>();
    // The component makes itself known to the stick as soon as it is added; no frame has run yet.
    EXPECT_EQ(stick().indicator(), &arrow);

    stick().drag_to({-80, 0}, 100);
    frame();
    EXPECT_NEAR(arrow.transform().local_euler_angles().z, 90, 1e-3);
    // A roll of 90 degrees counter-clockwise carries the up axis from (0, 1) to (-1, 0).
    const Vec3 up = arrow.transform().up();
    EXPECT_NEAR(up.x, -1, 1e-5);
    EXPECT_NEAR(up.y, 0, 1e-5);

    stick().drag_to({80, -80}, 100);
    frame();
    EXPECT_NEAR(arrow.transform().local_euler_angles().z, 225, 1e-3);

    // Switching the stick off and on recentres it.
    pad.set_active(false);
    // Switching off the parent reaches the indicator below it: it leaves the stick and the held
    // move is let go, both before another frame.
    EXPECT_EQ(stick().indicator(), nullptr);
    EXPECT_FALSE(stick().any_move_held());
    pad.set_active(true);
    EXPECT_EQ(stick().indicator(), &arrow);
    // The roll was 225 before the switch, so 0 shows that the recentring reached the transform
    // without a frame.
    EXPECT_NEAR(arrow.transform().local_euler_angles().z, 0, 1e-3);
}

TEST_F(JoystickTest, UnknownNamesReadFalseAndAreReportedOnceEach) {
    log::set_capture(true);
    // Discards lines captured earlier, so that the count below covers this test alone.
    log::take_captured();
    // Differs from "moveUp" only in one capital, so names are matched with regard to case.
    stick().press("moveup");
    frame();
    EXPECT_FALSE(stick().held("moveup"));
    EXPECT_FALSE(stick().went_down_this_frame("moveup"));
    EXPECT_FALSE(stick().went_down_this_step("Jump"));
    EXPECT_FALSE(stick().held("Jump"));
    EXPECT_TRUE(held().empty());
    const auto lines = log::take_captured();
    log::set_capture(false);
    // Five calls used a wrong name, three with "moveup" and two with "Jump", but each name is
    // reported only at its first use.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, log::Level::Warning);
    EXPECT_NE(lines[0].text.find("moveup"), std::string::npos);
    EXPECT_NE(lines[1].text.find("Jump"), std::string::npos);
}

TEST_F(JoystickTest, FloodOfPressesSettlesReleased) {
    log::set_capture(true);
    // Each round queues a press and a release, which take two frames to show, but runs only one
    // frame, so events pile up faster than they are used.
    for (int f = 0; f < 1000; ++f) {
        stick().press("JoyPress");
        stick().release("JoyPress");
        frame();
    }
    log::take_captured();
    log::set_capture(false);
    for (int f = 0; f < 200; ++f) frame();  // longer than any backlog
    // Whatever was dropped from the backlog, the last event was a release, so the button must not
    // stay down.
    EXPECT_FALSE(stick().held("JoyPress"));
    EXPECT_FALSE(stick().went_down_this_frame("JoyPress"));
}

// The touch area is centred on (150, 150) with a radius of 60, and y points up. A finger at (150,
// 210) is therefore on the rim, straight above the centre.
class StickTouchTest : public JoystickTest {
  protected:
    StickTouchTest() { stick().set_touch_area({150, 150}, 60); }
};

// A touch that starts on the stick is no swipe: the game knows it because "JoyPress" goes down
// in the very frame the touch begins.
TEST_F(StickTouchTest, FingerOnTheStickPressesJoyPressInItsFirstFrame) {
    // Stays false if no touch begins in the frame, so a lost touch fails the test as well.
    bool began_with_press = false;
    reader->on_update = [&] {
        for (const Touch& t : input.touches()) {
            if (t.phase == TouchPhase::Began) {
                began_with_press = stick().went_down_this_frame("JoyPress");
            }
        }
    };
    input.touch_begin(4, 150, 160);
    frame();
    EXPECT_TRUE(began_with_press);
    EXPECT_TRUE(held().size() == 1 && held()[0] == "JoyPress");  // inside the dead zone

    input.touch_move(4, 150, 210);
    frame();
    EXPECT_EQ(held(), (Names{"moveUp", "JoyPress"}));
    EXPECT_NEAR(stick().angle(), 0, 1e-3);

    input.touch_move(4, 80, 150);  // past the rim, to the left
    frame();
    EXPECT_EQ(held(), (Names{"moveLeft", "JoyPress"}));
    // The finger is 70 units to the left of the centre, and the knob stops at the radius of 60.
    EXPECT_EQ(stick().knob_offset(), Vec2(-60, 0));

    input.touch_end(4, 80, 150);
    frame();
    EXPECT_TRUE(held().empty());
    EXPECT_EQ(stick().knob_offset(), Vec2(0, 0));
    // Lifting the finger centres the knob and releases the buttons but keeps the last angle.
    EXPECT_NEAR(stick().angle(), 90, 1e-3);
}

TEST_F(StickTouchTest, FingersElsewhereAndSecondFingersLeaveItAlone) {
    // 250 units from the centre, far outside the radius.
    input.touch_begin(1, 400, 150);
    frame();
    EXPECT_TRUE(held().empty());

    input.touch_begin(2, 150, 150);
    frame();
    input.touch_begin(3, 150, 200);  // a second finger on the stick does not take it over
    // Finger 2 ends up 60 units below the centre and finger 3 is 50 above it, so "moveDown" shows
    // which of them steers.
    input.touch_move(2, 150, 90);
    frame();
    EXPECT_EQ(held(), (Names{"moveDown", "JoyPress"}));
    // Lifting the finger that does not own the stick must not release it for the one that does.
    input.touch_end(3, 150, 200);
    frame();
    EXPECT_EQ(held(), (Names{"moveDown", "JoyPress"}));
}

TEST_F(StickTouchTest, RecentredStickFollowsTheFingerAgainWhenItMoves) {
    input.touch_begin(1, 150, 150);
    input.touch_move(1, 150, 200);
    frame();
    frame();
    EXPECT_EQ(held(), (Names{"moveUp", "JoyPress"}));
    // The finger is still down, so "JoyPress" stays held while the move goes at once.
    stick().recentre();
    EXPECT_EQ(held(), (Names{"JoyPress"}));
    // The offset is measured from the centre of the area and not from where the finger was when
    // the stick was recentred: (-50, 0) gives "moveLeft", while counting from (150, 200) would
    // give (-50, -50) and "moveBottomLeft".
    input.touch_move(1, 100, 150);
    frame();
    EXPECT_EQ(held(), (Names{"moveLeft", "JoyPress"}));
}

TEST_F(StickTouchTest, TapBetweenFramesPressesForOneFrame) {
    input.touch_begin(1, 150, 150);
    input.touch_end(1, 150, 150);
    frame();
    EXPECT_TRUE(stick().went_down_this_frame("JoyPress"));
    frame();
    EXPECT_TRUE(held().empty());
}

TEST_F(StickTouchTest, CanceledFingerLetsGo) {
    input.touch_begin(1, 150, 150);
    input.touch_move(1, 150, 200);
    frame();
    frame();
    // No touch_end is sent for the finger; this call alone has to free both the direction and
    // "JoyPress".
    input.release_all();
    frame();
    EXPECT_TRUE(held().empty());
}

}  // namespace
}  // namespace manja
