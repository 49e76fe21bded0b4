/*
 * Turns key presses and releases fed to an Input into the held, down, up and back readings of a
 * frame, and compares them with what game code should see. The parameterized tests queue events,
 * step the world, and check what a component read during its own update. The input must be
 * attached to the world first, since stepping the world is what takes queued events in. The
 * remaining tests cover the back key, a flood of taps, key names and a key value outside the enum.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"

namespace manja {
namespace {

constexpr double kFrame = 1.0 / 60;

// What the game sees of one key in one frame update.
struct KeySeen {
    bool held = false, down = false, up = false, back = false;
    // Comparing the four readings together makes a stray up or back fail a test that is mainly
    // about down.
    bool operator==(const KeySeen&) const = default;
};

class KeyProbe : public Component {
  public:
    KeyProbe(const Input& input, Key key) : input_(input), key_(key) {}
    void update() override {
        // Read during update, so seen keeps the values of the frame that ran after step_frame has
        // returned.
        seen = {input_.key(key_), input_.key_down(key_), input_.key_up(key_),
                input_.back_pressed()};
    }
    KeySeen seen;

  private:
    const Input& input_;
    Key key_;
};

class KeyTest : public ::testing::TestWithParam<Key> {
  protected:
    KeyTest() {
        input.attach(world);
        probe = &world.create("probe").add_component<KeyProbe>(input, GetParam());
    }
    KeySeen frame() {
        world.step_frame(kFrame);
        return probe->seen;
    }
    // Back is expected only for Escape, and only in the frame where the key goes down: a held or
    // released Escape reads false.
    bool back() const { return GetParam() == Key::Escape; }

    // Members are destroyed in reverse order, so the world and the probe in it go before the input
    // that the probe refers to.
    Input input;
    World world;
    KeyProbe* probe = nullptr;
};

TEST_P(KeyTest, DownHeldUpEachForTheirFrames) {
    const Key k = GetParam();
    input.key_press(k);
    EXPECT_EQ(frame(), (KeySeen{true, true, false, back()}));
    input.key_press(k);  // the system's key repeat is no new press
    EXPECT_EQ(frame(), (KeySeen{true, false, false, false}));
    EXPECT_EQ(frame(), (KeySeen{true, false, false, false}));
    input.key_release(k);
    // Held is already false in the frame that reports up, and up is gone one frame later.
    EXPECT_EQ(frame(), (KeySeen{false, false, true, false}));
    EXPECT_EQ(frame(), (KeySeen{}));
}

TEST_P(KeyTest, TapBetweenTwoFramesIsDownInOneAndUpInTheNext) {
    const Key k = GetParam();
    // Four events wait before any frame runs. A frame applies one change of the key, so they
    // spread over four frames and the fifth reads all false.
    input.key_press(k);
    input.key_release(k);
    input.key_press(k);
    input.key_release(k);
    EXPECT_EQ(frame(), (KeySeen{true, true, false, back()}));
    EXPECT_EQ(frame(), (KeySeen{false, false, true, false}));
    EXPECT_EQ(frame(), (KeySeen{true, true, false, back()}));
    EXPECT_EQ(frame(), (KeySeen{false, false, true, false}));
    EXPECT_EQ(frame(), (KeySeen{}));
}

// The key's name becomes the test's suffix, which googletest requires to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTest,
                         ::testing::Values(Key::Up, Key::Down, Key::Escape, Key::F11, Key::A,
                                           Key::Num9),
                         [](const auto& info) { return std::string(key_name(info.param)); });

TEST(BackKey, OnlyEscapeIsTheBackKey) {
    Input input;
    World world;
    input.attach(world);
    // Neither key is released, and the last check relies on Return still being held a frame later.
    input.key_press(Key::Return);
    input.key_press(Key::Backspace);
    world.step_frame(kFrame);
    EXPECT_FALSE(input.back_pressed());
    input.key_press(Key::Escape);
    world.step_frame(kFrame);
    EXPECT_TRUE(input.back_pressed());
    EXPECT_TRUE(input.key(Key::Return));
}

// Taps faster than one change a frame pile up; the pile is bounded and, once the flood stops,
// the key settles up instead of staying stuck.
TEST(KeyFlood, SettlesUpAfterTheFloodStops) {
    Input input;
    World world;
    input.attach(world);
    log::set_capture(true);
    // A round feeds two changes while its frame takes in one, so the backlog grows by one a round
    // until it meets its bound; unbounded it would reach 5000.
    for (int f = 0; f < 5000; ++f) {
        input.key_press(Key::Space);
        input.key_release(Key::Space);
        world.step_frame(kFrame);
    }
    // Lines logged during the flood are dropped unchecked.
    log::take_captured();
    log::set_capture(false);
    for (int f = 0; f < 1200; ++f) world.step_frame(kFrame);  // longer than any backlog
    EXPECT_FALSE(input.key(Key::Space));
    EXPECT_FALSE(input.key_down(Key::Space));
}

TEST(KeyNames, NamesTheDriverWrites) {
    // A nullopt marks a name that must be refused. Both "f11" and "F11" are accepted, so case does
    // not matter there, while "upp" and "10" show that a matching beginning is not enough.
    const struct {
        std::string_view name;
        std::optional<Key> key;
    } cases[] = {
        {"up", Key::Up},         {"down", Key::Down},     {"left", Key::Left},
        {"right", Key::Right},   {"escape", Key::Escape}, {"space", Key::Space},
        {"return", Key::Return}, {"f11", Key::F11},       {"F11", Key::F11},
        {"a", Key::A},           {"Z", Key::Z},           {"0", Key::Num0},
        {"9", Key::Num9},        {"", std::nullopt},      {"f12", std::nullopt},
        {"upp", std::nullopt},   {"10", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(key_from_name(c.name), c.key) << "'" << c.name << "'";
}

TEST(KeyNames, EveryKeyHasANameThatLeadsBackToIt) {
    // A value below kKeyCount without a name fails with its number printed. Two keys sharing a
    // name fail as well, because the lookup can return only one of them.
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const auto k = static_cast<Key>(i);
        ASSERT_FALSE(key_name(k).empty()) << i;
        EXPECT_EQ(key_from_name(key_name(k)), k) << key_name(k);
    }
    EXPECT_TRUE(key_name(Key::Count).empty());
}

TEST(KeyNames, KeysOutsideTheEnumReadUp) {
    Input input;
    World world;
    input.attach(world);
    // The press must leave no state behind, and asking about such a key must answer false.
    input.key_press(Key::Count);
    world.step_frame(kFrame);
    EXPECT_FALSE(input.key(Key::Count));
    EXPECT_FALSE(input.key_down(Key::Count));
}

}  // namespace
}  // namespace manja
