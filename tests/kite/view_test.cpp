// The edges of the view, ground contact, swipes, and what the string and the texts show.
#include "kite/string_colours.hpp"
#include "platform/input/virtual_joystick.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/line_renderer.hpp"
#include "state/pref_keys.hpp"
#include "tests/kite/play_area_fixture.hpp"

namespace manja::kite::testing {
namespace {

using Playarea = state::MatchFlags;

// A direction from the player's view by its yaw and pitch (Euler degrees).
Vec3 direction(float yaw, float pitch) {
    // Positive pitch points down and negative pitch up, so the table's 305 means 55 degrees above
    // the horizon and its yaw of 285 means 75 degrees to the left.
    return euler_to_quat({pitch, yaw, 0}) * kForward;
}

// Safe as a marker because the rolls the table expects are only 0, 90, -90 and 180.
constexpr float kNone = -1;  // no band matches: the roll is left as it was

struct EdgeCase {
    const char* name;
    float yaw, pitch;
    float level, online, offline_room;  // the roll each play kind turns the kite to
};

class EdgeTest : public PlayAreaTest, public ::testing::WithParamInterface<EdgeCase> {
  protected:
    // Places the kite 40 units out in the case's direction, gives it a known roll, lets out string
    // once and reads the roll after a single physics step. Both the roll and the limit flag must
    // agree on whether an edge band took hold.
    void Check(PlayKind kind, float expected) {
        const EdgeCase& c = GetParam();
        Load(kind);
        Seconds(0.5);
        PlaceKiteAtLength(direction(c.yaw, c.pitch), 40);
        const Vec3 e = Kite().transform().euler_angles();
        // Only the roll is replaced; pitch and yaw stay as the placement left them. Starting from
        // 30 keeps the outcomes apart: 30 + 6 = 36 without a band, otherwise the band's own roll.
        Kite().transform().set_euler_angles({e.x, e.y, 30});
        // A let-out step rolls the kite by 6 and then corrects it at the edges.
        Click("Dhil_BT");
        // Exactly one physics step, since further steps could roll the kite again and spoil the
        // expected 36.
        Step();
        if (expected == kNone) {
            EXPECT_NEAR(Roll(), 36, 0.01);
            EXPECT_FALSE(Kite().limit);
        } else {
            // The table writes a left-hand roll as -90, so it is wrapped before being compared
            // with the angle read back from the transform.
            EXPECT_NEAR(Roll(), wrap_degrees(expected), 0.01);
            EXPECT_TRUE(Kite().limit);
        }
    }
};

TEST_P(EdgeTest, Level) {
    // The level column runs in quick mode, whose mode_select of 1 means Load has no level info
    // dialog to close.
    Check(kQuickMode, GetParam().level);
}
TEST_P(EdgeTest, Online) {
    Check(kOnlineMatch, GetParam().online);
}
TEST_P(EdgeTest, OfflineRoom) {
    Check(kOfflineRoom, GetParam().offline_room);
}

// The cases bracket each band's border. A yaw of 62 is corrected in the offline room only, 67 in
// the online match too, and 80 in all three kinds, with 298, 293 and 285 doing the same on the
// left. Looking down, 3 degrees leaves quick mode alone while 8 corrects it as well.
INSTANTIATE_TEST_SUITE_P(Bands, EdgeTest,
                         ::testing::Values(EdgeCase{"Ahead", 0, -10, kNone, kNone, kNone},
                                           EdgeCase{"Right62", 62, 0, kNone, kNone, 90},
                                           EdgeCase{"Right67", 67, 0, kNone, 90, 90},
                                           EdgeCase{"Right80", 80, 0, 90, 90, 90},
                                           EdgeCase{"Left75", 285, 0, -90, -90, -90},
                                           EdgeCase{"Left67", 293, 0, kNone, -90, -90},
                                           EdgeCase{"Left62", 298, 0, kNone, kNone, -90},
                                           EdgeCase{"High", 0, 305, 180, 180, 180},
                                           EdgeCase{"LowBelowTheRoof", 0, 3, kNone, 0, 0},
                                           EdgeCase{"LowBelowFour", 0, 8, 0, 0, 0}),
                         [](const auto& info) { return info.param.name; });

// A yaw of 80 lies inside the right-hand band of quick mode, so the edge and the stick compete for
// the roll here.
TEST_F(PlayAreaTest, AtTheEdgeTheStickRecentresOnceAndSteeringWaits) {
    Load();
    Seconds(0.5);
    PlaceKiteAtLength(direction(80, 0), 40);
    VirtualJoystick& stick = input_.joystick();
    stick.set_angle(40);
    stick.press("moveLeft");
    Frames(1);
    Step();
    // The jerk's follow-through met the edge: rolled back and the stick let go.
    EXPECT_NEAR(Roll(), 90, 0.01);
    EXPECT_TRUE(Kite().limit);
    EXPECT_FALSE(stick.held("moveLeft"));

    // The first contact released the stick, so it has to be pressed again to show that a kite
    // still at the edge neither follows it nor lets it go.
    stick.set_angle(40);
    stick.press("moveLeft");
    Frames(1);
    // Ten steps, so that late steering or a late recentre would show too. Had the stick won, the
    // roll would read 40 instead of 90.
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_NEAR(Roll(), 90, 0.01);
    EXPECT_TRUE(stick.held("moveLeft"));  // not recentred a second time
}

TEST_F(PlayAreaTest, AwayFromTheEdgesTheStickSteersTheRoll) {
    Load();
    Seconds(0.5);
    // The same direction as the "Ahead" edge case, which no band matches, so the roll can only
    // come from the stick: its angle of 40 becomes the roll directly.
    PlaceKiteAtLength(direction(0, -10), 40);
    input_.joystick().set_angle(40);
    input_.joystick().press("moveLeft");
    Frames(1);
    Step();
    EXPECT_NEAR(Roll(), 40, 0.01);
    EXPECT_TRUE(Kite().Thumka);
}

// The expected correction depends on the game-over flag alone; place and starting roll are the
// same in both cases.
struct GroundCase {
    const char* name;
    int game_over;
    bool corrected;
};

class GroundTest : public PlayAreaTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundTest, TouchingTheGroundTurnsTheKiteUpright) {
    Load();
    Seconds(0.5);
    // Set after the half second of play, so the contact in the next step is what the flag affects.
    Playarea::CHK_GameOver = GetParam().game_over;
    PlaceKite({3, -2.3f, -2});  // into the player's own roof
    const Vec3 e = Kite().transform().euler_angles();
    Kite().transform().set_euler_angles({e.x, e.y, 45});
    Step();
    EXPECT_EQ(Kite().limit, GetParam().corrected);
    // After game over only the limit flag is checked, because the roll is not promised to be any
    // particular value.
    if (GetParam().corrected) {
        EXPECT_NEAR(Roll(), 0, 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(Contacts, GroundTest,
                         ::testing::Values(GroundCase{"Playing", 0, true},
                                           GroundCase{"GameOver", 1, false}),
                         [](const auto& info) { return info.param.name; });

struct SwipeCase {
    const char* name;
    float rise;  // pixels, up is positive
    // Expected class-wide values after the swipe. Both start at 10 from the fixture's reset, and
    // an accepted swipe adds 1.5 to one of them.
    float dhil, khech;
    bool cut_button;
};

class SwipeTest : public PlayAreaTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, AVerticalSwipeOfMoreThan30PixelsIsATap) {
    Load();
    Swipe({800, 400}, {800, 400 + GetParam().rise});
    EXPECT_FLOAT_EQ(FlyingKite::Val_Dhil, GetParam().dhil);
    EXPECT_FLOAT_EQ(FlyingKite::Val_Khech, GetParam().khech);
    EXPECT_EQ(View().Cut_button_Press, GetParam().cut_button);
}

// The threshold is exclusive: 30 pixels changes nothing, 31 up gives Val_Dhil 11.5, and 31 down
// gives Val_Khech 11.5 and also sets the cut button flag.
INSTANTIATE_TEST_SUITE_P(Thresholds, SwipeTest,
                         ::testing::Values(SwipeCase{"Up30", 30, 10, 10, false},
                                           SwipeCase{"Up31", 31, 11.5f, 10, false},
                                           SwipeCase{"Down30", -30, 10, 10, false},
                                           SwipeCase{"Down31", -31, 10, 11.5f, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PlayAreaTest, ATouchThatStartsOnTheJoystickIsNoSwipe) {
    Load();
    // The rise of 230 pixels is far beyond the threshold, so only the starting point can keep it
    // from counting.
    Swipe({170, 170}, {170, 400});
    EXPECT_FLOAT_EQ(FlyingKite::Val_Dhil, 10);
}

// Finger 1 ends at 150. Against its own start of 100 that is 50 up, but against finger 2's start
// of 500 it is 350 down, so Val_Khech grows and Val_Dhil stays.
TEST_F(PlayAreaTest, WithTwoFingersATouchEndIsJudgedFromTheLastTouchToBegin) {
    Load();
    input_.touch_begin(1, 700, 100);
    Frames(1);
    input_.touch_begin(2, 900, 500);
    Frames(1);
    // Finger 1 moves up 50 pixels, but from finger 2's start that is a long way down.
    input_.touch_end(1, 700, 150);
    Frames(1);
    EXPECT_FLOAT_EQ(FlyingKite::Val_Khech, 11.5f);
    EXPECT_FLOAT_EQ(FlyingKite::Val_Dhil, 10);
}

// The regional mode picks which of the two reel keys is written, and the level matters only for
// the case that loads levels mode.
struct ColourCase {
    const char* name;
    PlayKind kind;
    int regional_mode;
    int reel;
    int level;
    art::Rgba colour;
};

class StringColourTest : public PlayAreaTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(StringColourTest, TheStringTakesTheColourOfTheSelectedReel) {
    const ColourCase& c = GetParam();
    // Written before Load, which sets this key to 1 only when nothing is stored, so the second
    // mode survives.
    pref::IND_PAK_MODE_SELECT.set(prefs_, c.regional_mode);
    prefs_.set_int(c.regional_mode == 1 ? "Selected_Reel_MODE_1" : "Selected_Reel_MODE_2", c.reel);
    pref::LVL_NO.set(prefs_, c.level);
    Load(c.kind);
    const auto* line = Object("Player_View").get_component<render::LineRenderer>();
    ASSERT_NE(line, nullptr);
    // Both ends are compared, so the string must have one colour along its whole length.
    EXPECT_EQ(line->start_color, line_colour(c.colour));
    EXPECT_EQ(line->end_color, line_colour(c.colour));
}

// Reel 30 still has its own colour, while 31 and 0 fall back to the same default as reel 18. In
// level four the stored reel 7 is ignored.
INSTANTIATE_TEST_SUITE_P(
    Reels, StringColourTest,
    ::testing::Values(ColourCase{"Reel1", kQuickMode, 1, 1, 1, {4, 217, 182, 255}},
                      ColourCase{"Reel18IsTheDefault", kQuickMode, 1, 18, 1, {193, 3, 3, 255}},
                      ColourCase{"Reel30", kQuickMode, 1, 30, 1, {36, 207, 2, 255}},
                      ColourCase{"Reel31IsTheDefault", kQuickMode, 1, 31, 1, {193, 3, 3, 255}},
                      ColourCase{"NoReelIsTheDefault", kQuickMode, 1, 0, 1, {193, 3, 3, 255}},
                      ColourCase{"SecondMode", kQuickMode, 2, 5, 1, {62, 168, 188, 255}},
                      ColourCase{
                          "LevelFourWhateverTheReel", kLevelsMode, 1, 7, 4, {190, 0, 122, 255}}),
    [](const auto& info) { return info.param.name; });

struct LengthCase {
    const char* name;
    float length;
    const char* text;
};

class LengthTextTest : public PlayAreaTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(LengthTextTest, TheLengthShowsInMetresUpToAThousand) {
    Load();
    Seconds(0.5);
    // The direction is normalised by the helper, so only the length argument decides the distance
    // from the hand.
    PlaceKiteAtLength({0, 0.4f, 1}, GetParam().length);
    EXPECT_EQ(Text("Distance_TXT"), GetParam().text);
}

// One unit shows as 5 metres: 20 gives 100 and 150 gives 750. The last case would be 1001 and is
// held at 1000. The size markup is part of the text compared.
INSTANTIATE_TEST_SUITE_P(Lengths, LengthTextTest,
                         ::testing::Values(LengthCase{"Twenty", 20, "100<size=40> MTR</size>"},
                                           LengthCase{"OneFifty", 150, "750<size=40> MTR</size>"},
                                           LengthCase{"PastTheCap", 200.2f,
                                                      "1000<size=40> MTR</size>"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PlayAreaTest, AfterGameOverTheLengthTextStaysAndTheStringIsGone) {
    Load();
    Seconds(0.5);
    PlaceKiteAtLength({0, 0.4f, 1}, 60);
    // Kept from the live scene, so the test checks that the text freezes, whatever it read at that
    // moment.
    const std::string shown = Text("Distance_TXT");
    Playarea::CHK_GameOver = 1;
    Seconds(1);
    EXPECT_EQ(Text("Distance_TXT"), shown);
    const auto* trigger = Object("Hand_Point").get_component<BoxCollider>();
    // The string's trigger box on the hand shrinks to zero size.
    EXPECT_EQ(trigger->size(), Vec3(0));
}

struct CounterCase {
    const char* name;
    PlayKind kind;
    const char* text;
};

class CutCounterTest : public PlayAreaTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CutCounterTest, TheCutCounterShowsTheTargetInLevels) {
    Load(GetParam().kind);
    // Set after loading, then one frame is run so the text can pick up the new count.
    Player_Camera::TotalKite_Cutting = 2;
    Frames(1);
    EXPECT_EQ(Text("Total_Cut_Value_TXT"), GetParam().text);
}

// The target of 3 is not the 5 that the fixture's reset writes to Kite_LVL_Target before the scene
// loads.
INSTANTIATE_TEST_SUITE_P(Modes, CutCounterTest,
                         ::testing::Values(CounterCase{"Quick", kQuickMode, "2"},
                                           CounterCase{"Levels", kLevelsMode, "2/3"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace manja::kite::testing
