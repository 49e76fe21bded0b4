/*
 * Checks how the running home screen reacts, frame by frame, to the Escape key and to a lost
 * connection.
 */
#include <gtest/gtest.h>

#include "tests/frontend/home_screen_fixture.hpp"

namespace manja::frontend::testing {
namespace {

class HomeWatchersTest : public HomeScreenTest {
  protected:
    // Steps a frame with the key down and another with it up, so each call counts as one separate
    // press.
    void PressBack() {
        input_.key_press(Key::Escape);
        Frames(1);
        input_.key_release(Key::Escape);
        Frames(1);
    }
};

TEST_F(HomeWatchersTest, BackKeyClosesOverlaysOneAtATimeThenOffersToQuit) {
    Load();
    ASSERT_TRUE(Shown("Login_Selection_Can"));
    ASSERT_TRUE(Shown("Login_EnterName_Can"));
    PressBack();
    EXPECT_FALSE(Shown("Login_Selection_Can"));
    EXPECT_TRUE(Shown("Login_EnterName_Can")) << "one press closes one dialog";
    PressBack();
    EXPECT_FALSE(Shown("Login_EnterName_Can"));
    EXPECT_FALSE(Shown("Exit_Can"));
    PressBack();
    EXPECT_TRUE(Shown("Exit_Can"));
    // With the quit dialog open, the next press closes it again.
    PressBack();
    EXPECT_FALSE(Shown("Exit_Can"));
}

TEST_F(HomeWatchersTest, LosingTheConnectionAtHomeShowsNothing) {
    Load();
    device_.set_reachability(device::Reachability::NotReachable);
    Seconds(1.5);
    EXPECT_FALSE(Shown("No_Internet_Can")) << "no match flow is marked at home";
}

}  // namespace
}  // namespace manja::frontend::testing
