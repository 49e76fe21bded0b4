// The level strip of the levels mode belongs to the objective card: it shows with the card,
// scrolls the current level into view (into the middle, but for the first and the last, which
// stop at the strip's ends), and goes with the card when the player starts to fly.
#include <string>

#include "platform/ui/rect_transform.hpp"
#include "state/pref_keys.hpp"
#include "tests/scenes/scene_world.hpp"

namespace manja::testing {
namespace {

struct StripCase {
    int level;
    float place;  // where the level's badge comes to rest, 0 the strip's left end, 1 its right
};

class LevelStripTest : public SceneWorld, public ::testing::WithParamInterface<StripCase> {
  protected:
    ui::ScreenRect Bounds(const std::string& name) {
        GameObject* o = Find(name);
        EXPECT_TRUE(o) << name;
        if (!o) return {};
        check_layout(world_, kTouchScreen.width, kTouchScreen.height, {});
        return o->get_component<ui::RectTransform>()->screen_bounds();
    }
};

TEST_P(LevelStripTest, ShowsWithTheObjectiveScrolledToTheLevel) {
    const StripCase c = GetParam();
    pref::FirstTime_Tutorial_Open.set(prefs_, 100);
    pref::IND_PAK_MODE_SELECT.set(prefs_, 1);
    pref::MODE_SELECT.set(prefs_, 2);
    pref::LVL_NO.set(prefs_, c.level);
    Load("PlayArea");
    Seconds(1.5);
    ASSERT_TRUE(Showing("Info_Can"));
    ASSERT_TRUE(Showing("Level_Panel_Can"));

    const ui::ScreenRect strip = Bounds("Level_Panel_Can");
    const ui::ScreenRect badge = Bounds("Level_" + std::to_string(c.level));
    const float centre = (badge.x0 + badge.x1) * 0.5f;
    const float expected = strip.x0 + c.place * (strip.x1 - strip.x0);
    EXPECT_NEAR(centre, expected, (strip.x1 - strip.x0) * 0.03f);
    // Its number is on screen, inside the strip.
    EXPECT_GE(centre, strip.x0);
    EXPECT_LE(centre, strip.x1);

    Tap("Info_OK_BT");
    EXPECT_FALSE(Showing("Level_Panel_Can"));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelStripTest,
                         ::testing::Values(StripCase{1, 105.0f / 1200}, StripCase{2, 0.5f},
                                           StripCase{9, 0.5f}, StripCase{15, 1045.0f / 1200}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(SceneWorld, QuickModeHasNoLevelStrip) {
    pref::FirstTime_Tutorial_Open.set(prefs_, 100);
    pref::MODE_SELECT.set(prefs_, 1);
    Load("PlayArea");
    EXPECT_FALSE(Find("Level_Panel_Can"));
}

}  // namespace
}  // namespace manja::testing
