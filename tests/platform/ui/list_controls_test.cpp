// Toggles, drop-downs and scrolling lists.

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/button.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/toggle.hpp"
#include "ui_fixture.hpp"

namespace manja::ui {
namespace {

using test::UiScene;

// The panels are centred 200 either side of x = 960, so a tap at 760 lands on A and one at 1160 on
// B.
TEST(Toggle, ClickFlipsTheMarkAndGroupsActAsRadioButtons) {
    UiScene ui;
    GameObject& a = ui.panel("A", {0.5f, 0.5f}, {100, 100}, {-200, 0});
    GameObject& b = ui.panel("B", {0.5f, 0.5f}, {100, 100}, {200, 0});
    auto& ta = a.add_component<Toggle>();
    auto& tb = b.add_component<Toggle>();
    // The mark is a child sitting over the middle of A, so the second tap at 760 falls on the mark
    // while it shows and must still reach the toggle. The toggle shows its state by enabling or
    // disabling this Image, not by hiding the object.
    ta.mark = &ui.panel("Check", {0.5f, 0.5f}, {50, 50}, {0, 0}, &a).add_component<Image>();
    std::vector<bool> changes;
    ta.bind([&](bool on) { changes.push_back(on); });

    ui.tap({760, 540});
    EXPECT_TRUE(ta.is_on());
    EXPECT_TRUE(ta.mark->enabled());
    ui.tap({760, 540});
    EXPECT_FALSE(ta.is_on());
    EXPECT_FALSE(ta.mark->enabled());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    // Both toggles are off when they join the group. Tapping A and then B must leave just B on, so
    // B's change has to reach A through the group.
    auto& group = ui.world.create("Group").add_component<ToggleGroup>();
    ta.set_group(&group);
    tb.set_group(&group);
    ui.tap({760, 540});
    ui.tap({1160, 540});
    EXPECT_FALSE(ta.is_on());
    EXPECT_TRUE(tb.is_on());
    ui.tap({1160, 540});  // the one that is on stays on
    EXPECT_TRUE(tb.is_on());
    // With this flag set, the same tap on B that was refused above turns it off and leaves the
    // group with nothing on.
    group.allow_switch_off = true;
    ui.tap({1160, 540});
    EXPECT_FALSE(group.any_on());
}

class DropdownTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Centred and 70 high, so its lower edge is at y = 540 - 35 = 505, the height from which
        // option() counts its rows down.
        GameObject& o = ui.panel("selectTime", {0.5f, 0.5f}, {300, 70});
        dropdown = &o.add_component<Dropdown>();
        dropdown->options = {"2 MIN", "4 MIN", "6 MIN"};
        dropdown->caption =
            &ui.rect("Label", {0.5f, 0.5f}, {300, 70}, {0, 0}, &o).add_component<Text>();
        dropdown->bind([this](int v) { chosen.push_back(v); });
        frame();
    }
    // Steps the world before building the draw list, so objects the step creates, changes or
    // removes are already settled when their rects are laid out for the next tap.
    void frame() {
        ui.world.step_frame(1.0 / 60);
        build_draw_list(ui.world, 1920, 1080, list);
    }
    // The screen middle of option i of the open list (it opens below the drop-down).
    Vec2 option(int i) const {
        // Screen y grows upwards, so later options have smaller y. The half picks the middle of a
        // row: option 2 is 2.5 item heights below 505.
        return {960, 540 - 35 - dropdown->item_height * (static_cast<float>(i) + 0.5f)};
    }

    UiScene ui;
    Dropdown* dropdown = nullptr;
    std::vector<int> chosen;
    DrawList list;
};

TEST_F(DropdownTest, OpensChoosesAndCloses) {
    EXPECT_EQ(dropdown->caption->text(), "2 MIN");
    ui.tap({960, 540});
    ASSERT_TRUE(dropdown->is_expanded());
    ASSERT_EQ(dropdown->items().size(), 3u);
    // The list was created by the tap just before, so it gets a step and a layout before the next
    // tap aims at its third row.
    frame();
    ui.tap(option(2));
    EXPECT_FALSE(dropdown->is_expanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    frame();
    EXPECT_EQ(dropdown->caption->text(), "6 MIN");

    // A tap beside the list closes it and changes nothing.
    ui.tap({960, 540});
    frame();
    ui.tap({100, 100});
    EXPECT_FALSE(dropdown->is_expanded());
    EXPECT_EQ(chosen.size(), 1u);
    frame();  // the list's objects are gone at the end of the frame
    EXPECT_EQ(ui.world.find("selectTime List"), nullptr);

    dropdown->set_value(7);  // clamped to the last option: no change
    // Moves the value from 2 to 0, a real change, so the count staying at 1 shows that this setter
    // skips the callback.
    dropdown->set_value_without_notify(0);
    EXPECT_EQ(chosen.size(), 1u);
    EXPECT_EQ(dropdown->value(), 0);
}

TEST_F(DropdownTest, ClosesWhenHidden) {
    ui.tap({960, 540});
    ASSERT_TRUE(dropdown->is_expanded());
    // The list must close within this call: no frame runs before the check.
    dropdown->game_object().set_active(false);
    EXPECT_FALSE(dropdown->is_expanded());
}

// A 400-wide viewport over a 1200-wide strip of buttons.
class ScrollTest : public ::testing::Test {
  protected:
    // The viewport covers x 760 to 1160. The strip is anchored and pivoted at its left middle, so
    // its left offset is 0 at rest and runs down to -800 at the far end.
    void SetUp() override {
        GameObject& view = ui.panel("Level_Scroll", {0.5f, 0.5f}, {400, 200});
        view.add_component<RectMask>();
        scroll = &view.add_component<ScrollRect>();
        scroll->vertical = false;
        GameObject& strip = ui.rect("Level_Panel", {0, 0.5f}, {1200, 200}, {0, 0}, &view);
        scroll->content = strip.get_component<RectTransform>();
        auto& button =
            ui.panel("LVL_1", {0, 0.5f}, {150, 150}, {20, 0}, &strip).add_component<Button>();
        button.bind([this] { ++clicks; });
        build_draw_list(ui.world, 1920, 1080, list);
    }
    float content_left() { return scroll->content->offset_min().x; }

    UiScene ui;
    ScrollRect* scroll = nullptr;
    int clicks = 0;
    DrawList list;
    // The button spans 20 to 170 in the strip, which is 780 to 930 on screen while the content is
    // at rest, so x = 860 is inside it. After a scroll this point no longer matches the button.
    const Vec2 on_button{760 + 100, 540};
};

TEST_F(ScrollTest, DragMovesTheContentWithinItsEndsAndCancelsThePress) {
    ui.events.pointer_down(ui.world, 1, on_button);
    ui.events.pointer_move(ui.world, 1, on_button + Vec2(-4, 0));  // a wobble, not a drag
    EXPECT_FLOAT_EQ(content_left(), 0);
    // The drag is measured from the press point: the content goes to -300, not to the -296 left
    // after the 4-unit wobble.
    ui.events.pointer_move(ui.world, 1, on_button + Vec2(-300, 0));
    EXPECT_FLOAT_EQ(content_left(), -300);
    ui.events.pointer_up(ui.world, 1, on_button + Vec2(-300, 0));
    EXPECT_EQ(clicks, 0);
    scroll->stop_movement();

    // Not past the right end (1200 - 400 = 800 of travel), nor the left one.
    build_draw_list(ui.world, 1920, 1080, list);
    // The content starts this drag at -300. Unclamped, the two moves would take it to -2300 and
    // then to 1700, as both count from the press at 1000.
    ui.events.pointer_down(ui.world, 2, {1000, 540});
    ui.events.pointer_move(ui.world, 2, {1000 - 2000, 540});
    EXPECT_FLOAT_EQ(content_left(), -800);
    ui.events.pointer_move(ui.world, 2, {1000 + 2000, 540});
    EXPECT_FLOAT_EQ(content_left(), 0);
    ui.events.pointer_up(ui.world, 2, {1000 + 2000, 540});

    // A small wobble still clicks.
    scroll->stop_movement();
    build_draw_list(ui.world, 1920, 1080, list);
    // The drag above ended with the content back at 0, so on_button is over the button again.
    ui.events.pointer_down(ui.world, 3, on_button);
    ui.events.pointer_move(ui.world, 3, on_button + Vec2(3, 2));
    ui.events.pointer_up(ui.world, 3, on_button + Vec2(3, 2));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, AFlickGlidesOnAndSlowsDown) {
    // x = 1100 is inside the viewport but clear of the button, so this press starts on the scroll
    // area itself.
    ui.events.pointer_down(ui.world, 1, {1100, 540});
    // Each pass lets a sixtieth of a second go by and moves the finger 20 units left, about 1200
    // units a second, so there is elapsed time to work a velocity from.
    for (int i = 1; i <= 5; ++i) {
        ui.world.step_frame(1.0 / 60);
        ui.events.pointer_move(ui.world, 1, {1100 - 20.0f * static_cast<float>(i), 540});
    }
    ui.events.pointer_up(ui.world, 1, {1000, 540});
    const float released = content_left();
    EXPECT_LT(scroll->velocity().x, 0);
    ui.world.step_frame(1.0 / 60);
    const float speed = scroll->velocity().x;
    EXPECT_LT(content_left(), released);
    // Even at the finger's full 1200 units a second, the 31 frames since release cover only 620,
    // from about -100 to -720. That is short of the end at -800, so the slowing comes from the
    // glide itself.
    for (int i = 0; i < 30; ++i) ui.world.step_frame(1.0 / 60);
    EXPECT_GT(scroll->velocity().x, speed);  // slower (less negative)
    EXPECT_GE(content_left(), -800);
}

}  // namespace
}  // namespace manja::ui
