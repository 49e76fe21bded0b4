/*
 * Drives a button with pointer events, direct click() calls and real input, then reads the effect
 * back from its look, the first quad of the draw list and the counters of a probe component. The
 * fixture registers the probe's operations by name before it binds the button, and every test gets
 * a fresh scene. A draw list is a snapshot, so it has to be rebuilt after each change before its
 * quads are read. The last test feeds touches and mouse presses to an Input and steps the world
 * before it checks.
 */
#include "platform/ui/button.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/ui/canvas_group.hpp"
#include "ui_fixture.hpp"

namespace manja::ui {
namespace {

using test::UiScene;

// Both operations raise the same count, so a test can tell one click from none or two; last keeps
// only the latest argument.
class UiProbe : public Component {
  public:
    int pokes = 0;
    int last = 0;
    void poke() { ++pokes; }
    void poke_with(int v) {
        ++pokes;
        last = v;
    }
};

class ButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // These strings are what bind() is given below. The registry is global while SetUp runs
        // before each test, so the same names are registered repeatedly within one process.
        Registry::global().operation("UiProbe.Poke", &UiProbe::poke);
        Registry::global().operation("UiProbe.PokeWith", &UiProbe::poke_with);
        probe = &ui.world.create("Probe").add_component<UiProbe>();
        object = &ui.panel("Btn", {0.5f, 0.5f}, {200, 100});
        button = &object->add_component<Button>();
        button->bind(*probe, "UiProbe.Poke");
    }

    Vec4 drawn_color() {
        // Rebuilding on each call makes the colour reflect the current state. at(0) throws when
        // nothing was drawn, so a vanished button fails the test instead of reading past the end.
        build_draw_list(ui.world, 1920, 1080, list);
        return list.quads.at(0).color;
    }

    UiScene ui;
    UiProbe* probe = nullptr;
    GameObject* object = nullptr;
    Button* button = nullptr;
    DrawList list;
    // At 1920x1080 the centred button spans x 860 to 1060 and y 490 to 590, so x 1260 is 200
    // pixels past its right edge.
    const Vec2 inside{960, 540};
    const Vec2 outside{960 + 300, 540};
};

TEST_F(ButtonTest, PressedLookWhileHeldClickOnlyWhenReleasedOverIt) {
    EXPECT_EQ(button->look(), Look::Normal);
    EXPECT_EQ(drawn_color(), button->colors.normal);

    ui.events.pointer_down(ui.world, 1, inside);
    EXPECT_EQ(button->look(), Look::Pressed);
    EXPECT_EQ(drawn_color(), button->colors.pressed);
    EXPECT_EQ(probe->pokes, 0);  // nothing yet on the way down
    ui.events.pointer_up(ui.world, 1, inside);
    // The count must stay at 1 through the three gestures that follow, so the later checks catch
    // any extra click.
    EXPECT_EQ(probe->pokes, 1);
    EXPECT_EQ(button->look(), Look::Normal);

    // Slid off before letting go: no click.
    ui.events.pointer_down(ui.world, 1, inside);
    ui.events.pointer_move(ui.world, 1, outside);
    ui.events.pointer_up(ui.world, 1, outside);
    EXPECT_EQ(probe->pokes, 1);
    // Pressed elsewhere and released over it: no click either.
    ui.events.pointer_down(ui.world, 2, outside);
    ui.events.pointer_up(ui.world, 2, inside);
    EXPECT_EQ(probe->pokes, 1);
    // A canceled touch lets go without a click.
    ui.events.pointer_down(ui.world, 3, inside);
    ui.events.pointer_cancel(ui.world, 3);
    EXPECT_EQ(button->look(), Look::Normal);
    EXPECT_EQ(probe->pokes, 1);
}

TEST_F(ButtonTest, NotInteractableShowsDisabledAndIgnoresTouchesAndClicks) {
    button->interactable = false;
    EXPECT_EQ(button->look(), Look::Disabled);
    EXPECT_EQ(drawn_color(), button->colors.disabled);
    ui.tap(inside);
    EXPECT_FALSE(button->click());
    EXPECT_EQ(probe->pokes, 0);

    button->interactable = true;
    EXPECT_EQ(drawn_color(), button->colors.normal);
    ui.tap(inside);
    EXPECT_EQ(probe->pokes, 1);

    // A canvas group above can lock it too.
    GameObject& panel = ui.rect("Panel", {0.5f, 0.5f}, {1920, 1080});
    // The panel fills the screen and the button stays in the middle, so the tap still lands on it.
    // Its own flag is true here; only the group's flag can stop the click.
    object->transform().set_parent(&panel.transform());
    panel.add_component<CanvasGroup>().interactable = false;
    EXPECT_EQ(drawn_color(), button->colors.disabled);
    ui.tap(inside);
    EXPECT_EQ(probe->pokes, 1);
    EXPECT_EQ(button->look(), Look::Disabled);
}

TEST_F(ButtonTest, ClickRunsTheBoundOperationWithArgumentsOrACallback) {
    EXPECT_EQ(button->bound_operation(), "UiProbe.Poke");
    EXPECT_TRUE(button->click());
    EXPECT_EQ(probe->pokes, 1);

    button->bind(*probe, "UiProbe.PokeWith", {Value(7)});
    ui.tap(inside);
    EXPECT_EQ(probe->last, 7);

    int called = 0;
    button->bind([&] { ++called; });
    ui.tap(inside);
    EXPECT_EQ(called, 1);
    // One from click() and one from PokeWith. Binding replaces the earlier target, so the tap that
    // ran the callback did not reach the probe.
    EXPECT_EQ(probe->pokes, 2);

    // A missing operation is reported as a failure, not a crash.
    log::silence(true);
    button->bind(*probe, "UiProbe.NoSuchThing");
    EXPECT_FALSE(button->click());
    log::silence(false);

    object->set_active(false);
    EXPECT_FALSE(button->click());
}

TEST_F(ButtonTest, SpriteSwapShowsThePressedAndDisabledPictures) {
    // Textures are compared by address, so three identical blank images are enough as long as they
    // are separate objects.
    auto normal = std::make_shared<art::Image>(4, 4);
    auto pressed = std::make_shared<art::Image>(4, 4);
    auto disabled = std::make_shared<art::Image>(4, 4);
    object->get_component<Image>()->sprite = normal;
    button->transition = Transition::SpriteSwap;
    // The pressed picture comes first, then the disabled one; the normal look uses the image's own
    // sprite.
    button->sprites = {pressed, disabled};

    build_draw_list(ui.world, 1920, 1080, list);
    EXPECT_EQ(list.quads.at(0).texture, normal.get());
    ui.events.pointer_down(ui.world, 1, inside);
    build_draw_list(ui.world, 1920, 1080, list);
    EXPECT_EQ(list.quads.at(0).texture, pressed.get());
    ui.events.pointer_up(ui.world, 1, inside);
    button->interactable = false;
    build_draw_list(ui.world, 1920, 1080, list);
    EXPECT_EQ(list.quads.at(0).texture, disabled.get());
    EXPECT_EQ(list.quads.at(0).color, Vec4(1));
}

TEST_F(ButtonTest, RealTouchesAndTheMouseClickThroughInput) {
    Input input;
    input.attach(ui.world);
    ui.events.detach(ui.world);
    ui.events.attach(ui.world);  // after input, as the app does
    input.set_screen_size(1280, 720);
    // Half of 1280x720. The canvas scales by 720 / 1080, which leaves the button about 133 by 67
    // pixels around this point.
    const Vec2 centre{640, 360};

    input.touch_begin(5, centre.x, centre.y);
    // Press and release go into separate frames so that the held state can be seen in between.
    ui.world.step_frame(1.0 / 60);
    EXPECT_TRUE(button->is_pressed());
    EXPECT_TRUE(ui.events.pointer_over_ui(5));
    input.touch_end(5, centre.x, centre.y);
    ui.world.step_frame(1.0 / 60);
    EXPECT_EQ(probe->pokes, 1);

    input.mouse_press(0, centre.x, centre.y);
    ui.world.step_frame(1.0 / 60);
    input.mouse_release(0, centre.x, centre.y);
    ui.world.step_frame(1.0 / 60);
    EXPECT_EQ(probe->pokes, 2);

    // A touch on nothing is not over the UI.
    input.touch_begin(6, 10, 10);
    ui.world.step_frame(1.0 / 60);
    EXPECT_FALSE(ui.events.pointer_over_ui(6));
    // The local input is destroyed before the fixture's world, so it is detached first.
    input.detach(ui.world);
}

}  // namespace
}  // namespace manja::ui
