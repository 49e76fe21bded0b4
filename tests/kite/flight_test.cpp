// The player's kite in flight: taps and their decay, the idle climb and hover, the string limit,
// pulls, the fall of a dead kite, the reset and the jerk buttons.
#include <cmath>

#include "platform/physics/rigidbody.hpp"
#include "tests/kite/play_area_fixture.hpp"

namespace manja::kite::testing {
namespace {

using Playarea = state::MatchFlags;
using state::Sound_Manager;

// Most tests here set or raise the static speeds Val_Dhil (letting out) and Val_Khech (pulling),
// run a step or some frames, then read the kite's move. Both speeds idle at 10. Their TEMP_
// partners are 0 at idle.
class FlightTest : public PlayAreaTest {
  protected:
    // The kite's last move in its own axes, over one physics step.
    Vec3 StepInKiteAxes() {
        // The rotation is read before the step and undone on the world-space move. The expected
        // values can then be given as forward, up and sideways speeds, whatever way the kite
        // faces.
        const Quat r = Kite().transform().rotation();
        const Vec3 before = Kite().transform().position();
        Step();
        return glm::inverse(r) * (Kite().transform().position() - before);
    }
};

// A starting speed, a number of taps and the speed they should end at.
struct TapCase {
    const char* name;
    PlayKind kind;
    float start;
    int taps;
    float expected;
};

class TapTest : public FlightTest, public ::testing::WithParamInterface<TapCase> {};

// The maximum is tested before a tap is added, not after, so the last tap may carry the speed past
// it. Offline, 29.5 becomes 31 and a further tap then adds nothing.
TEST_P(TapTest, EachLetOutTapAddsOneAndAHalfWhileBelowTheMaximum) {
    const TapCase& c = GetParam();
    Load(c.kind);
    Seconds(2);
    FlyingKite::Val_Dhil = c.start;
    Taps("Dhil_BT", c.taps);
    EXPECT_FLOAT_EQ(FlyingKite::Val_Dhil, c.expected);
}

// Twenty taps from 10 also end at 31: fourteen add 14 * 1.5 = 21 and the other six are ignored.
// Online the same rule works with a higher maximum, so 69.5 goes to 71 and stays there.
INSTANTIATE_TEST_SUITE_P(
    Speeds, TapTest,
    ::testing::Values(TapCase{"OneTapFromIdle", kQuickMode, 10, 1, 11.5f},
                      TapCase{"OvershootsBelowTheMaximum", kQuickMode, 29.5f, 1, 31},
                      TapCase{"StopsAboveTheMaximum", kQuickMode, 29.5f, 2, 31},
                      TapCase{"ManyTapsOffline", kLevelsMode, 10, 20, 31},
                      TapCase{"OnlineMaximumIsSeventy", kOnlineMatch, 29.5f, 2, 32.5f},
                      TapCase{"OnlineStopsAboveSeventy", kOnlineMatch, 69.5f, 2, 71}),
    [](const auto& info) { return info.param.name; });

// Each tap restarts the half-second wait. The second tap comes 0.2 s after the first, so the speed
// still holding 0.43 s after the second shows that the first tap's wait no longer counts.
TEST_F(FlightTest, SpeedsFallBackToIdleHalfASecondAfterTheLastTap) {
    Load();
    Seconds(2);
    FlyingKite::Val_Dhil = 29.5f;
    Click("Dhil_BT");
    Frames(12);  // 0.2 s
    // The speed is already 31, above the maximum, so this tap adds nothing but still puts off the
    // fall back to idle.
    Click("Dhil_BT");
    EXPECT_FLOAT_EQ(FlyingKite::Val_Dhil, 31);
    // The label and the speed icons follow in later frames, unlike the speed itself, which is
    // checked right after the click.
    Frames(2);
    EXPECT_FLOAT_EQ(FlyingKite::TEMP_Val_Dhil, 31);
    EXPECT_EQ(Text("SwipeUP_Speed_TXT"), "31");
    EXPECT_TRUE(Object("Kite_Speed_Dhil").active_self());
    EXPECT_FALSE(Object("Kite_Speed_Idle").active_self());

    Seconds(0.4);  // 0.43 s after the second tap: still letting out
    EXPECT_FLOAT_EQ(FlyingKite::Val_Dhil, 31);
    Seconds(0.15);
    EXPECT_FLOAT_EQ(FlyingKite::Val_Dhil, 10);
    // The label shows this value and not Val_Dhil, which is why it reads 0 while the kite still
    // has its idle speed of 10.
    EXPECT_FLOAT_EQ(FlyingKite::TEMP_Val_Dhil, 0);
    Frames(2);
    EXPECT_EQ(Text("SwipeUP_Speed_TXT"), "0");
    EXPECT_TRUE(Object("Kite_Speed_Idle").active_self());
}

TEST_F(FlightTest, ATapOneWaySetsTheOtherSpeedBackToIdleAtOnce) {
    Load();
    // Both pull values are raised by hand so that the reset of each can be seen.
    FlyingKite::Val_Khech = 14.5f;
    FlyingKite::TEMP_Val_Khech = 14.5f;
    Click("Dhil_BT");
    // No frame is run between the click and these checks, so the reset can't be left to the
    // half-second fallback.
    EXPECT_FLOAT_EQ(FlyingKite::Val_Khech, 10);
    EXPECT_FLOAT_EQ(FlyingKite::TEMP_Val_Khech, 0);

    Click("Khech_BT");
    EXPECT_FLOAT_EQ(FlyingKite::Val_Dhil, 10);
    EXPECT_FLOAT_EQ(FlyingKite::TEMP_Val_Dhil, 0);
    EXPECT_FLOAT_EQ(FlyingKite::Val_Khech, 11.5f);
}

TEST_F(FlightTest, TheArrowKeysTapToo) {
    Load();
    input_.key_press(Key::Up);
    Frames(1);
    input_.key_release(Key::Up);
    Frames(1);
    EXPECT_FLOAT_EQ(FlyingKite::Val_Dhil, 11.5f);
    // The down key must do two things at once: raise the pull speed from 10 to 11.5 and drop the
    // let-out speed from 11.5 back to 10.
    input_.key_press(Key::Down);
    Frames(1);
    EXPECT_FLOAT_EQ(FlyingKite::Val_Khech, 11.5f);
    EXPECT_FLOAT_EQ(FlyingKite::Val_Dhil, 10);
}

struct ClimbCase {
    const char* name;
    PlayKind kind;
    float climb_per_second;
};

class IdleClimbTest : public FlightTest, public ::testing::WithParamInterface<ClimbCase> {};

// Measured on the first step after loading, while the string is still short of the hover length.
// The forward drift is the idle speed of 10 in both play kinds, and only the climb differs.
TEST_P(IdleClimbTest, AnIdleKiteOnAShortStringClimbsAndDriftsAway) {
    Load(GetParam().kind);
    const Vec3 move = StepInKiteAxes();
    EXPECT_NEAR(move.y, GetParam().climb_per_second * kStep, 1e-4);
    EXPECT_NEAR(move.z, 10 * kStep, 1e-4);
    EXPECT_NEAR(move.x, 0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(PlayKinds, IdleClimbTest,
                         ::testing::Values(ClimbCase{"Offline", kQuickMode, 2.0f},
                                           ClimbCase{"Online", kOnlineMatch, 2.7f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(FlightTest, AnIdleKiteHoversOnceTheStringReaches19Point9) {
    Load();
    Seconds(4);
    EXPECT_GE(Player_Camera::distance, 19.9f);
    // The kite stops at the first step that finds 19.9 reached, so it may overshoot a little.
    EXPECT_LT(Player_Camera::distance, 20.4f);
    const Vec3 held = Kite().transform().position();
    EXPECT_EQ(Kite().tempPosition, held);
    Seconds(1.5);
    // Exact equality over 1.5 s shows that the kite is held at one point and isn't just drifting
    // slowly.
    EXPECT_EQ(Kite().transform().position(), held);
    EXPECT_GT(held.z, 10.0f);  // it drifted away from the roof
}

struct LimitCase {
    const char* name;
    float length;
    bool moves;
};

class StringLimitTest : public FlightTest, public ::testing::WithParamInterface<LimitCase> {};

// The limit is inclusive: at 199.9 the kite still moves out, at exactly 200 it doesn't. The reel's
// let-out flag must agree with the kite.
TEST_P(StringLimitTest, LettingOutStopsWhenTheStringIs200Long) {
    Load();
    Seconds(0.5);
    PlaceKiteAtLength({0, 0.3f, 1}, GetParam().length);
    EXPECT_NEAR(Player_Camera::distance, GetParam().length, 0.05f);
    Click("Dhil_BT");
    // Placing the kite is only accurate to about 0.05, which could fall on either side of 200.
    // Writing the length directly puts the step exactly on the limit.
    Player_Camera::distance = GetParam().length;  // as measured for the coming step
    const Vec3 before = Kite().transform().position();
    Step();
    EXPECT_EQ(Kite().transform().position() != before, GetParam().moves);
    EXPECT_EQ(Player_Camera::Firki_Dhil, GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(Lengths, StringLimitTest,
                         ::testing::Values(LimitCase{"JustShort", 199.9f, true},
                                           LimitCase{"AtTheLimit", 200, false},
                                           LimitCase{"Beyond", 230, false}),
                         [](const auto& info) { return info.param.name; });

// Besides the kite's move, a case states whether the reel turns, because the two can differ.
struct PullCase {
    const char* name;
    float length;
    bool swiped;
    bool moves;
    bool reel_turns;
};

class PullTest : public FlightTest, public ::testing::WithParamInterface<PullCase> {};

// The length test is exclusive, so a string of exactly 6 is too short. A pull by key on a long
// string turns the reel but leaves the kite where it is.
TEST_P(PullTest, OnlyAPullFromADownwardSwipeOnALongEnoughStringMovesTheKite) {
    const PullCase& c = GetParam();
    Load();
    Seconds(0.5);
    PlaceKiteAtLength({0, 0.5f, 1}, 50);
    if (c.swiped) {
        // Screen y grows upwards, so going from 500 to 300 is a swipe down. It sets
        // Cut_button_Press, which the key press in the other branch leaves false.
        Swipe({800, 500}, {800, 300});
        EXPECT_TRUE(View().Cut_button_Press);
    } else {
        input_.key_press(Key::Down);
        Frames(1);
        EXPECT_FALSE(View().Cut_button_Press);
    }
    // Both ways of pulling raise the speed, so a kite that stays put below isn't explained by a
    // lack of speed.
    ASSERT_GT(FlyingKite::Val_Khech, 10);
    // The kite itself stays 50 away. Only the measured length that the next step reads is changed.
    Player_Camera::distance = c.length;
    const float speed = FlyingKite::Val_Khech;
    const Vec3 move = StepInKiteAxes();
    if (c.moves) {
        // A pull brings the kite back at 0.4 of its speed and lifts it at the full speed. At 11.5
        // that would be 4.6 units a second back and 11.5 up.
        EXPECT_NEAR(move.z, -speed * 0.4f * kStep, 1e-3);
        EXPECT_NEAR(move.y, speed * kStep, 1e-3);
    } else {
        EXPECT_NEAR(glm::length(move), 0, 1e-5);
    }
    EXPECT_EQ(Player_Camera::Firki_Khech, c.reel_turns);
}

INSTANTIATE_TEST_SUITE_P(Pulls, PullTest,
                         ::testing::Values(PullCase{"SwipedOnALongString", 50, true, true, true},
                                           PullCase{"ByKeyOnALongString", 50, false, false, true},
                                           PullCase{"SwipedAtSix", 6, true, false, false},
                                           PullCase{"SwipedShorterThanSix", 5, true, false, false}),
                         [](const auto& info) { return info.param.name; });

// The inputs that can kill a kite, namely the manager's status, health, the death mark and game
// over, with the expected result.
struct DeathCase {
    const char* name;
    bool sound_manager;
    Sound_Manager::Status status;
    float health;
    bool is_death;
    int game_over;
    bool falls;
};

class DeathTest : public FlightTest, public ::testing::WithParamInterface<DeathCase> {};

// Whether the kite is dead depends on the sound manager's status. Offline an empty health is
// enough, online only the death mark or game over is shown to count, and without a manager the
// kite doesn't fall.
TEST_P(DeathTest, ADeadKiteFallsForwardAtThreeTimesItsSpeedTurningEveryStep) {
    const DeathCase& c = GetParam();
    Load();
    Seconds(0.5);
    // A length of 40 is past the hover length, so a living kite with no taps stands still and any
    // movement below comes from the fall.
    PlaceKiteAtLength({0, 0.5f, 1}, 40);
    if (c.sound_manager) {
        Sound().currentStatus = c.status;
    } else {
        world_.destroy(Object("SOUND"));
        // A frame runs here so that the destruction has taken effect before the death conditions
        // are set.
        Frames(1);
    }
    Player_Camera::Health = c.health;
    Kite().isDeath = c.is_death;
    Playarea::CHK_GameOver = c.game_over;
    Frames(1);
    // The roll is read before the step because the step itself turns the kite by 6 degrees.
    const float roll = Roll();
    const Vec3 move = StepInKiteAxes();
    auto* body = Kite().get_component<Rigidbody>();
    if (c.falls) {
        EXPECT_NEAR(move.z, 10 * 3 * kStep, 0.01);
        // Wrapping keeps the comparison right when the turn crosses zero: a roll of 2 goes to 356,
        // not to -4.
        EXPECT_NEAR(Roll(), wrap_degrees(roll - 6), 0.01);
        EXPECT_TRUE(body->use_gravity());
    } else {
        EXPECT_NEAR(glm::length(move), 0, 1e-5);
        EXPECT_FALSE(body->use_gravity());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Deaths, DeathTest,
    ::testing::Values(
        DeathCase{"OfflineWithoutHealth", true, Sound_Manager::Status::Offline, 0, false, 0, true},
        DeathCase{"OnlineStatusIgnoresHealth", true, Sound_Manager::Status::online, 0, false, 0,
                  false},
        DeathCase{"OnlineMarkedDead", true, Sound_Manager::Status::online, 100, true, 0, true},
        DeathCase{"GameOver", true, Sound_Manager::Status::Offline, 100, false, 1, true},
        DeathCase{"NoSoundManagerNoFall", false, Sound_Manager::Status::online, 0, true, 1, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(FlightTest, TheResetButtonPutsTheKiteBackAtItsStartAtIdle) {
    Load();
    Seconds(3);
    Taps("Dhil_BT", 3);
    Frames(5);
    // Gravity and the jerk flag are switched on by hand so that the reset has something to clear
    // besides position and speed.
    Kite().get_component<Rigidbody>()->set_use_gravity(true);
    Kite().Thumka = true;
    Click("Reset_BT");
    EXPECT_EQ(Kite().transform().position(), Vec3(0));
    EXPECT_FLOAT_EQ(Player_Camera::distance, 0);
    EXPECT_FLOAT_EQ(FlyingKite::Val_Dhil, 10);
    EXPECT_FLOAT_EQ(FlyingKite::Val_Khech, 10);
    EXPECT_FLOAT_EQ(FlyingKite::TEMP_Val_Dhil, 0);
    EXPECT_FALSE(Kite().Thumka);
    EXPECT_FALSE(Kite().get_component<Rigidbody>()->use_gravity());
    // The reset must leave the kite able to fly: from a length of 0 it passes 10 again within two
    // seconds.
    Seconds(2);
    EXPECT_GT(Player_Camera::distance, 10);  // it flies out again
}

TEST_F(FlightTest, TheResetDoesNothingDuringAPatch) {
    Load();
    Seconds(3);
    const Vec3 flying = Kite().transform().position();
    // Setting the flag is enough to stand for a patch, so no strings need to be crossed.
    FlyingKite::KitePatch = 1;
    Click("Reset_BT");
    EXPECT_EQ(Kite().transform().position(), flying);
}

// The buttons set fixed rolls: up 0, right 90, down 180, left 270. Up is pressed twice in a row to
// show that the repeat is ignored, and again after down to show that it works once more.
TEST_F(FlightTest, AJerkButtonWorksOnceUntilItsOppositeIsPressed) {
    Load();
    Seconds(2);
    Click("UpThumka_BT");
    EXPECT_NEAR(Roll(), 0, 1e-3);
    // A roll of 45 is one that no button gives, so it shows whether the next press had any effect.
    Kite().transform().set_euler_angles({0, 0, 45});
    Click("UpThumka_BT");
    EXPECT_NEAR(Roll(), 45, 1e-3);
    Click("DownThumka_BT");
    EXPECT_NEAR(Roll(), 180, 1e-3);
    Click("UpThumka_BT");
    EXPECT_NEAR(Roll(), 0, 1e-3);

    Click("LeftThumka_BT");
    EXPECT_NEAR(Roll(), 270, 1e-3);
    Click("RightThumka_BT");
    EXPECT_NEAR(Roll(), 90, 1e-3);
    // This button levels the kite and leaves both sideways flags off.
    Click("Sthir_BT");
    EXPECT_NEAR(Roll(), 0, 1e-3);
    EXPECT_FALSE(Kite().LFT_Thumka);
    EXPECT_FALSE(Kite().RIT_Thumka);
}

}  // namespace
}  // namespace manja::kite::testing
