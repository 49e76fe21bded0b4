// The window's toast: shown over every scene from its first drawn frame, for its whole time.

#include "app/manja/toast_overlay.hpp"

#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/device/desktop_device.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/scene_list.hpp"

namespace manja::app {
namespace {

class ToastOverlayTest : public ::testing::Test {
  protected:
    // options() is static, so it can be called here while the fixture's members are still being
    // built. The scenes have to be registered before a test can load "Sandbox" by name.
    ToastOverlayTest() : device_(options()) { scenes::register_scenes(world_); }

    static device::DesktopDeviceOptions options() {
        device::DesktopDeviceOptions o;
        // With the watch off and a fixed reachability answer, the device's result does not depend
        // on the network of the machine running the test.
        o.watch_reachability = false;
        o.reachability = [] { return device::Reachability::NotReachable; };
        return o;
    }
    bool Shown() {
        GameObject* band = world_.find("Toast_Obj");
        // A missing band and an inactive one both count as not shown, so the tests don't depend on
        // how the overlay hides itself.
        return band && band->active_in_hierarchy();
    }
    std::string Shown_text() {
        GameObject* label = world_.find("Toast_TXT");
        return label ? label->get_component<ui::Text>()->text() : "<hidden>";
    }
    void Seconds(double s) {
        // The sum of 0.1 steps is not exact: ten of them fall just short of 1.0, so Seconds(1.0)
        // runs 11 frames, while Seconds(1.5) runs 15.
        for (double t = 0; t < s; t += 0.1) world_.step_frame(0.1);
    }

    World world_;
    device::DesktopDevice device_;
};

TEST_F(ToastOverlayTest, AToastRaisedBeforeTheFirstFrameIsShownForItsWholeTime) {
    ToastOverlay::create(world_, device_);
    world_.scenes().load("Sandbox");
    device_.show_toast("Progress cannot be saved");
    world_.step_frame(0.1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Shown_text(), "Progress cannot be saved");
    // This brings the toast to 1.6 s on the world's clock, and the next call to 2.7 s, so its end
    // must lie between those two moments.
    Seconds(1.5);
    EXPECT_TRUE(Shown()) << "the scene load did not take it away";
    Seconds(1.0);
    EXPECT_FALSE(Shown());
}

TEST_F(ToastOverlayTest, ANewToastReplacesTheOldAndLongTextsStayLonger) {
    ToastOverlay::create(world_, device_);
    device_.show_toast("one");
    world_.step_frame(0.1);
    // The first toast is 0.1 s old here, so "two" has to push it out, not wait behind it.
    device_.show_toast("two");
    world_.step_frame(0.1);
    EXPECT_EQ(Shown_text(), "two");
    // Five characters get 2 s and 80 get more than 3.5 s, while 1000 stop at exactly 5 s, the
    // ceiling.
    EXPECT_DOUBLE_EQ(ToastOverlay::seconds_shown("short"), 2.0);
    EXPECT_GT(ToastOverlay::seconds_shown(std::string(80, 'x')), 3.5);
    EXPECT_DOUBLE_EQ(ToastOverlay::seconds_shown(std::string(1000, 'x')), 5.0);
}

TEST_F(ToastOverlayTest, TheToastIsDrawnAboveEveryCanvasAndTakesNoTouches) {
    ToastOverlay::create(world_, device_);
    world_.scenes().load("Sandbox");
    device_.show_toast("hello");
    world_.step_frame(0.1);
    std::vector<ui::Canvas*> canvases;
    ui::Canvas::collect(world_, canvases);
    // With a single canvas, being last in the list would prove nothing. The check below relies on
    // collect() putting the topmost canvas at the back.
    ASSERT_GE(canvases.size(), 2u) << "the scene has its own HUD";
    EXPECT_EQ(&canvases.back()->game_object(), world_.find("Toast_Can"));
    EXPECT_FALSE(world_.find("Toast_Obj")->get_component<ui::Image>()->raycast_target);
}

}  // namespace
}  // namespace manja::app
