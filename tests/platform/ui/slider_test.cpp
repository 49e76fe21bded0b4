/*
 * Drives a slider by pointer and by its setters, then checks its value, its callbacks and the
 * anchors of its fill and handle. The fixture centres a 400-wide track on a 1920 by 1080 screen,
 * so shares 0 to 1 lie at x 760 to 1160. The bound callback appends to a list, which lets the
 * tests count notifications as well as read values. Moving an anchor does not stand in for a
 * layout, so one is built again before screen bounds are read.
 */
#include "platform/ui/slider.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.hpp"

namespace manja::ui {
namespace {

using test::UiScene;

// A 400-wide track in the middle of the screen with a fill and a handle.
class SliderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject& o = ui.panel("Music_Slider", {0.5f, 0.5f}, {400, 40});
        slider = &o.add_component<Slider>();
        GameObject& fill = ui.rect("Fill", {0, 0}, {0, 0}, {0, 0}, &o);
        fill.get_component<RectTransform>()->stretch();
        fill.add_component<Image>();
        GameObject& handle = ui.panel("Handle", {0, 0.5f}, {30, 60}, {0, 0}, &o);
        slider->fill_rect = fill.get_component<RectTransform>();
        slider->handle_rect = handle.get_component<RectTransform>();
        // The handle was placed with its pivot on its left edge; centring it puts the handle's
        // middle on the value.
        slider->handle_rect->pivot = {0.5f, 0.5f};
        slider->bind([this](float v) { seen.push_back(v); });
        lay_out();
    }
    void lay_out() { build_draw_list(ui.world, 1920, 1080, list); }
    // Screen x of a share of the track.
    static float at(float t) { return 960 - 200 + 400 * t; }

    UiScene ui;
    Slider* slider = nullptr;
    std::vector<float> seen;
    DrawList list;
};

TEST_F(SliderTest, FollowsTheFingerAndStaysInRange) {
    ui.events.pointer_down(ui.world, 1, {at(0.25f), 540});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4);
    ui.events.pointer_move(ui.world, 1, {at(0.6f), 560});
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4);
    ui.events.pointer_move(ui.world, 1, {at(1.7f), 540});  // far past the end
    EXPECT_FLOAT_EQ(slider->value(), 1);
    // The track is only 40 high, so y = 900 is well off it, yet the pressed pointer keeps control
    // until it is released.
    ui.events.pointer_move(ui.world, 1, {at(-1), 900});  // off the track entirely
    EXPECT_FLOAT_EQ(slider->value(), 0);
    ui.events.pointer_up(ui.world, 1, {at(-1), 900});
    // One entry for each of 0.25, 0.6, 1 and 0; the release adds none.
    ASSERT_EQ(seen.size(), 4u);

    // The fill and handle follow the value.
    slider->set_value(0.3f);
    EXPECT_NEAR(slider->fill_rect->anchor_max.x, 0.3f, 1e-5);
    EXPECT_NEAR(slider->handle_rect->anchor_min.x, 0.3f, 1e-5);
    lay_out();
    // Half of the handle's width of 30 is 15, so with the value at 0.3 its left edge is at 865 and
    // its middle at 880.
    EXPECT_NEAR(slider->handle_rect->screen_bounds().x0 + 15, at(0.3f), 1e-3);

    slider->interactable = false;
    ui.events.pointer_down(ui.world, 2, {at(0.9f), 540});
    EXPECT_NEAR(slider->value(), 0.3f, 1e-5);
}

TEST_F(SliderTest, ChangesNotifyOnceEachUnlessSetQuietly) {
    slider->set_value(0.5f);
    slider->set_value(0.5f);
    slider->set_value(2);  // clamped to 1
    slider->set_value_without_notify(0.2f);
    // Three notifying calls leave two entries, because repeating 0.5 changes nothing.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1}));
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
    // NaN compares false with everything, so a plain clamp could let it through; here it has to
    // end as 0.
    slider->set_value(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(slider->value(), 0);
}

TEST_F(SliderTest, OtherRangesDirectionsAndWholeNumbers) {
    slider->min_value = 0;
    slider->max_value = 99;
    slider->whole_numbers = true;
    // 0.333 * 99 = 32.967, which rounds to 33.
    ui.events.pointer_down(ui.world, 1, {at(0.333f), 540});
    EXPECT_FLOAT_EQ(slider->value(), 33);
    EXPECT_NEAR(slider->normalized_value(), 33.0f / 99, 1e-5);
    ui.events.pointer_up(ui.world, 1, {at(0.333f), 540});

    slider->whole_numbers = false;
    slider->max_value = 1;
    slider->direction = SliderDirection::RightToLeft;
    // A quarter from the left is three quarters from the right. The fill now grows from the right
    // edge, so its left anchor is the one that moves.
    ui.events.pointer_down(ui.world, 2, {at(0.25f), 540});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
    EXPECT_NEAR(slider->fill_rect->anchor_min.x, 0.25f, 1e-4);
}

}  // namespace
}  // namespace manja::ui
