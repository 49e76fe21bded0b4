// The aiming aid and the arrow keys, through the real play scene: the glow on a string the
// player's string reaches beyond, the ring, the arrows towards kites out of view, and steering
// with the left and right keys.
#include <cmath>

#include "platform/render/camera.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scenes/play_area/aim_aid.hpp"
#include "scenes/play_area/aim_geometry.hpp"
#include "tests/kite/play_area_fixture.hpp"

namespace manja::kite::testing {
namespace {

using scenes::AimAid;

struct GuessCase {
    const char* name;
    Vec3 kite;
    Vec3 from, to;
    Vec3 point;
    float gap;
    bool beyond;
};

class GuessAimTest : public ::testing::TestWithParam<GuessCase> {};

TEST_P(GuessAimTest, FindsTheMeetingPointAndWhetherTheStringReaches) {
    const GuessCase& c = GetParam();
    const scenes::AimGuess g = scenes::guess_aim({0, 0, 0}, c.kite, c.from, c.to);
    EXPECT_NEAR(glm::distance(g.point, c.point), 0, 1e-4) << c.name;
    EXPECT_NEAR(g.gap, c.gap, 1e-4) << c.name;
    EXPECT_NEAR(g.reach, glm::length(c.point), 1e-4) << c.name;
    EXPECT_EQ(g.beyond, c.beyond) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Strings, GuessAimTest,
    ::testing::Values(
        GuessCase{"AcrossAndBeyond", {0, 0, 50}, {-10, 1, 30}, {10, 1, 30}, {0, 1, 30}, 1, true},
        GuessCase{"AcrossButShort", {0, 0, 20}, {-10, 1, 30}, {10, 1, 30}, {0, 1, 30}, 1, false},
        // Just one unit of string past the point is not yet enough to steer across it.
        GuessCase{
            "OnlyJustLongEnough", {0, 0, 30.5f}, {-10, 0, 30}, {10, 0, 30}, {0, 0, 30}, 0, false},
        GuessCase{
            "PastItsEnd", {0, 0, 50}, {2, 1, 30}, {10, 1, 30}, {2, 1, 30}, std::sqrt(5.0f), true},
        GuessCase{"Parallel", {0, 0, 50}, {5, 0, 0}, {5, 0, 40}, {5, 0, 0}, 5, true}),
    [](const auto& info) { return info.param.name; });

class AimAidTest : public PlayAreaTest {
  protected:
    AimAid& Aid() { return *Object("Aim_Can").get_component<AimAid>(); }

    // Computer kite 1 hovers with its string across the player's lane, 31 units out and 3.5 up
    // where it passes in front of the player; the others are cut and out of the way.
    Vec3 StringAcross() {
        Load();
        Seconds(0.5);
        for (int n = 2; n <= 4; ++n) Computer(n).KiteCut = true;
        AI_FlyingKite& ai = Computer(1);
        ai.BT_Sthir();
        const Vec3 hand = ai.LinePoint1->position();
        const Vec3 across{-hand.x, 3.5f - hand.y, 26 - hand.z};
        Hover(ai, hand + across * (75 / glm::length(across)));
        return {0, 3.5f, 26};
    }
    // Far enough out for the idle hover, which holds it there.
    void Hover(AI_FlyingKite& ai, Vec3 at) {
        ai.transform().set_position(at);
        ai.tempPosition = at;
        Frames(2);
    }
    Vec3 Hand() { return Object("Hand_Point").transform().position(); }
    bool Glowing(int slot) { return Object("Aim_Glow_" + std::to_string(slot)).active_self(); }
};

TEST_F(AimAidTest, AStringReachedBeyondGlowsAndTheRingTurnsGoldWhereTheKiteMustGo) {
    const Vec3 crossing = StringAcross();
    // Aimed four units above the crossing: the strings do not touch.
    const Vec3 above = crossing + Vec3(0, 4, 0) - Hand();

    PlaceKiteAtLength(above, 20);
    EXPECT_TRUE(Aid().marker_shown());
    EXPECT_FALSE(Aid().marker_ready());  // more string first
    EXPECT_EQ(Aid().glowing(), 0);
    EXPECT_FALSE(Glowing(1));
    EXPECT_FALSE(Aid().fight_cue_shown());

    PlaceKiteAtLength(above, 45);
    ASSERT_TRUE(Aid().marker_ready());
    EXPECT_EQ(Aid().glowing(), 1);
    // The ring is below the kite: a steer down there takes the string through the other.
    const Vec3 kite = View().LinePoint2->position();
    const auto* eye = Aid().eye;
    const Vec3 kite_at = eye->world_to_screen_point(kite, 1280, 720);
    EXPECT_LT(Aid().marker_screen().y, kite_at.y - 20);
    EXPECT_NEAR(Aid().marker_screen().x, kite_at.x, 40);
    EXPECT_EQ(FlyingKite::KitePatch, 0);
}

TEST_F(AimAidTest, DuringAFightTheFoughtStringGlowsAndTheRingGoes) {
    const Vec3 crossing = StringAcross();
    PlaceKiteAtLength(crossing - Hand(), 45);
    Frames(2);
    ASSERT_EQ(FlyingKite::KitePatch, 1);  // the strings touched
    EXPECT_FALSE(Aid().marker_shown());
    EXPECT_TRUE(Aid().fight_cue_shown());
    EXPECT_EQ(Aid().glowing(), 1);
    const auto* glow = Object("Aim_Glow_1").get_component<render::LineRenderer>();
    EXPECT_GT(glow->start_color.r, glow->start_color.g + 0.4f);  // the fight's red, not gold
}

TEST_F(AimAidTest, AnArrowAtTheEdgePointsTowardsAKiteOutOfView) {
    StringAcross();
    PlaceKiteAtLength({0, 0.3f, 1}, 25);
    AI_FlyingKite& ai = Computer(1);
    Hover(ai, {25, 25, 80});  // ahead, in view
    EXPECT_EQ(Aid().arrows_shown(), 0);
    // Far off to the left, beyond the edge of the view.
    Hover(ai, ai.LinePoint1->position() + Vec3(-75, 5, 0));
    ASSERT_EQ(Aid().arrows_shown(), 1);
    const auto& arrow = *Object("Aim_Arrow_1").get_component<ui::RectTransform>();
    const float scale = 720.0f / 1080.0f;
    EXPECT_LT(arrow.anchored_position.x * scale, 100);              // at the left edge
    EXPECT_NEAR(arrow.transform().local_euler_angles().z, 90, 15);  // pointing left
}

class ReachTest : public AimAidTest, public ::testing::WithParamInterface<unsigned> {};

// Where the roofs stand and which way their kites fly is what makes fights reachable: a kite only
// let out straight ahead, with the up key, soon has an opponent's string a short steer away.
TEST_P(ReachTest, AKiteLetOutStraightAheadSoonReachesBeyondAnOpponentsString) {
    world_.random().seed(GetParam());
    Load(kLevelsMode);
    Seconds(1.6);  // the idle climb to the hover
    float length_when_ready = -1;
    for (int tap = 0; tap < 40 && length_when_ready < 0; ++tap) {
        input_.key_press(Key::Up);
        Frames(1);
        input_.key_release(Key::Up);
        Frames(8);
        if (Aid().marker_ready()) length_when_ready = Player_Camera::distance;
    }
    ASSERT_GT(length_when_ready, 0) << "no opponent string came within reach";
    EXPECT_LT(length_when_ready, 70);
    // The ring is a short steer from the kite.
    const Vec3 kite_at = Aid().eye->world_to_screen_point(View().LinePoint2->position(), 1280, 720);
    EXPECT_LT(glm::distance(Aid().marker_screen(), Vec2(kite_at)), 360);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ReachTest, ::testing::Values(1u, 2u, 3u, 4u));

TEST_F(AimAidTest, TheLeftAndRightKeysSteerTheKiteAsTheStickDoes) {
    Load();
    Seconds(0.5);
    PlaceKiteAtLength({0, 0.3f, 1}, 25);
    const float start_x = View().LinePoint2->position().x;

    input_.key_press(Key::Left);
    Seconds(0.5);
    EXPECT_NEAR(Roll(), 90, 1);
    const float left_x = View().LinePoint2->position().x;
    EXPECT_LT(left_x, start_x - 2);
    input_.key_release(Key::Left);
    Frames(2);
    EXPECT_FALSE(input_.joystick().any_move_held());

    input_.key_press(Key::Right);
    Seconds(0.5);
    EXPECT_NEAR(Roll(), 270, 1);
    EXPECT_GT(View().LinePoint2->position().x, left_x + 2);
    // Both keys together cancel out.
    input_.key_press(Key::Left);
    Frames(2);
    EXPECT_FALSE(input_.joystick().any_move_held());
}

}  // namespace
}  // namespace manja::kite::testing
