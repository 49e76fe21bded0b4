// Computer kites: their strength, their flight rules, and how spawners create and replace them.
#include <algorithm>
#include <string>

#include "kite/kite_spawner.hpp"
#include "platform/physics/rigidbody.hpp"
#include "state/pref_keys.hpp"
#include "tests/kite/play_area_fixture.hpp"

namespace manja::kite::testing {
namespace {

using Playarea = state::MatchFlags;

constexpr int kSpawners = 4;

class ComputerKiteTest : public PlayAreaTest {
  protected:
    // Searches the world anew at each call, so kites removed or spawned since the last call are
    // accounted for.
    std::vector<AI_FlyingKite*> Kites() { return world_.find_objects_of_type<AI_FlyingKite>(); }

    // A computer kite flies in the frame of the roof it was spawned on; moves are measured there.
    static Quat Frame(const AI_FlyingKite& ai) { return ai.transform().parent()->rotation(); }

    // Holds computer kite 1 still and upright at `offset` (in its frame) from the hand end of
    // its string, with its spin stopped, ready for one measured step.
    AI_FlyingKite& Hold(Vec3 offset) {
        // Works on computer kite 1 whatever the test did before, so a second call moves the same
        // kite and earlier references to it stay good. Rotating the offset by the roof's frame
        // keeps its length: {0, 0, 40} puts the kite 40 units from the hand end, straight out the
        // way the roof faces. tempPosition gets the same point as the transform.
        AI_FlyingKite& ai = Computer(1);
        ai.BT_Sthir();
        ai.transform().set_local_euler_angles({0, 0, 0});
        const Vec3 p = ai.LinePoint1->position() + Frame(ai) * offset;
        ai.transform().set_position(p);
        ai.tempPosition = p;
        return ai;
    }

    // Runs one physics step and turns the world-space change back into the roof's frame, so z is
    // the way out from the roof and y is up, whichever way that roof faces.
    Vec3 StepMove(AI_FlyingKite& ai) {
        const Vec3 before = ai.transform().position();
        Step();
        return glm::inverse(Frame(ai)) * (ai.transform().position() - before);
    }
};

// level is what gets stored in LVL_NO; level_one says whether the fixed strength is expected. They
// differ for quick play, which stays at the random strengths even with level 1 stored.
struct StrengthCase {
    const char* name;
    PlayKind kind;
    int level;
    bool level_one;
};

class StrengthTest : public ComputerKiteTest,
                     public ::testing::WithParamInterface<std::tuple<StrengthCase, int>> {};

// The seed and the stored level are both set before Load, because the strengths are already
// checked as soon as it returns.
TEST_P(StrengthTest, OnLevelOneEveryComputerKiteHasStrength11ElsewhereFrom17To29) {
    const auto& [c, seed] = GetParam();
    world_.random().seed(static_cast<std::uint32_t>(seed));
    pref::LVL_NO.set(prefs_, c.level);
    log::set_capture(true);
    // Drops whatever was logged before, so the count below covers this load alone.
    log::take_captured();
    Load(c.kind);
    int level_lines = 0;
    for (const auto& line : log::take_captured()) {
        if (line.text == "LVL - 1... LVL MODE") ++level_lines;
    }
    // Capture ends before the first ASSERT, which would leave the function early and keep it on
    // for later tests.
    log::set_capture(false);
    const auto kites = Kites();
    ASSERT_EQ(kites.size(), static_cast<std::size_t>(kSpawners));
    for (const AI_FlyingKite* k : kites) {
        if (c.level_one) {
            EXPECT_FLOAT_EQ(k->AI_DhilKhech_Speed, 11);
        } else {
            EXPECT_GE(k->AI_DhilKhech_Speed, 17);
            EXPECT_LE(k->AI_DhilKhech_Speed, 29);
            // Equal to its own floor, so the strength is a whole number.
            EXPECT_EQ(k->AI_DhilKhech_Speed, std::floor(k->AI_DhilKhech_Speed));
        }
        EXPECT_TRUE(k->Val_Dhil == 8 || k->Val_Dhil == 9);
        EXPECT_TRUE(k->Val_Khech == 8 || k->Val_Khech == 9);
        EXPECT_EQ(k->AI_Patch, 0);
        EXPECT_FALSE(k->KiteCut);
    }
    // On level one the line is logged once for each spawner, four in all, and elsewhere not at
    // all.
    EXPECT_EQ(level_lines, c.level_one ? kSpawners : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, StrengthTest,
    ::testing::Combine(::testing::Values(StrengthCase{"LevelOne", kLevelsMode, 1, true},
                                         StrengthCase{"LevelTwo", kLevelsMode, 2, false},
                                         StrengthCase{"QuickOnLevelOne", kQuickMode, 1, false}),
                       ::testing::Values(1, 2, 3)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_Seed" +
               std::to_string(std::get<1>(info.param));
    });

// Loads the scene 25 times with four kites each, giving 100 strengths to find both ends of the
// range in. The starting values 100 and 0 lie outside it, so the first kite replaces both.
TEST_F(ComputerKiteTest, StrengthsCoverTheWholeRange) {
    int lowest = 100, highest = 0;
    for (int seed = 1; seed <= 25; ++seed) {
        // Class-wide state outlives a scene, so it is reset to keep one load from affecting the
        // next.
        reset_class_wide_state();
        world_.random().seed(static_cast<std::uint32_t>(seed));
        Load();
        for (const AI_FlyingKite* k : Kites()) {
            lowest = std::min(lowest, static_cast<int>(k->AI_DhilKhech_Speed));
            highest = std::max(highest, static_cast<int>(k->AI_DhilKhech_Speed));
        }
    }
    EXPECT_EQ(lowest, 17);
    EXPECT_EQ(highest, 29);
}

struct PullBackCase {
    const char* name;
    float length;
    float back;  // times the pull speed; 0 = stopped
};

class PullBackTest : public ComputerKiteTest, public ::testing::WithParamInterface<PullBackCase> {};

// A pull moves the kite back and up at once. With Val_Khech at 8, a string of 100.5 brings it back
// at 16 units a second and one of 99.9 at 8, while it climbs at 8 in both. Under 6 the pull ends
// itself: Bool_Khech is cleared and the kite stays put.
TEST_P(PullBackTest, APullingComputerKiteComesBackFasterOnALongString) {
    Load();
    Seconds(0.5);
    AI_FlyingKite& ai = Hold({0, 0, GetParam().length});
    ai.BT_Khech_Down();
    const Vec3 move = StepMove(ai);
    const float speed = ai.Val_Khech;
    if (GetParam().back == 0) {
        EXPECT_FALSE(ai.Bool_Khech);
        EXPECT_NEAR(glm::length(move), 0, 1e-5);
    } else {
        EXPECT_NEAR(move.z, -GetParam().back * speed * kStep, 1e-4);
        EXPECT_NEAR(move.y, speed * kStep, 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, PullBackTest,
                         ::testing::Values(PullBackCase{"PastHalfTheLimit", 100.5f, 2},
                                           PullBackCase{"WithinHalfTheLimit", 99.9f, 1},
                                           PullBackCase{"Short", 30, 1},
                                           PullBackCase{"JustUnderSix", 5.99f, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ComputerKiteTest, InAPatchAComputerKiteNeitherClimbsNorLetsOutNorSpins) {
    Load();
    Seconds(0.5);
    // At 40 an idle kite outside a patch still moves, so the stillness checked below comes from
    // the patch and not from the hover at 70.
    AI_FlyingKite& ai = Hold({0, 0, 40});
    ai.AI_Patch = 1;
    ai.BT_LeftThumka();
    ai.BT_Dhil_Down();
    EXPECT_NEAR(glm::length(StepMove(ai)), 0, 1e-5);
    EXPECT_NEAR(ai.transform().local_euler_angles().z, 0, 1e-3);

    // Idle, it still drifts forward, without climbing.
    ai.BT_Dhil_UP();
    const Vec3 move = StepMove(ai);
    EXPECT_NEAR(move.z, ai.Val_Dhil * kStep, 1e-4);
    EXPECT_NEAR(move.y, 0, 1e-5);
}

// Below 70 the climb is half the pull speed: with Val_Khech at 8 that is 4 units a second,
// alongside the full Val_Dhil outwards. At 70 both stop.
TEST_F(ComputerKiteTest, AnIdleComputerKiteClimbsAndDriftsUntilItsStringIs70) {
    Load();
    Seconds(0.5);
    AI_FlyingKite& ai = Hold({0, 0, 40});
    const Vec3 move = StepMove(ai);
    EXPECT_NEAR(move.y, ai.Val_Khech * 0.5f * kStep, 1e-4);
    EXPECT_NEAR(move.z, ai.Val_Dhil * kStep, 1e-4);

    Hold({0, 0, 70});
    ai.BT_LeftThumka();
    EXPECT_NEAR(glm::length(StepMove(ai)), 0, 1e-4);
    EXPECT_FALSE(ai.LFT_Thumka);  // hovering stops the spin
}

TEST_F(ComputerKiteTest, APullingComputerKiteNearHeightZeroIsTurnedUpright) {
    Load();
    Seconds(0.5);
    AI_FlyingKite& ai = Computer(1);
    ai.BT_Sthir();
    // Half a unit above its roof, sixty out.
    ai.transform().set_local_position({0, 0.5f, 60});
    // Read back after the local position is set, since tempPosition is in world space.
    ai.tempPosition = ai.transform().position();
    ai.transform().set_local_euler_angles({0, 0, 45});
    ai.BT_Khech_Down();
    Step();
    const Vec3 e = ai.transform().local_euler_angles();
    EXPECT_NEAR(e.z, 0, 1e-3);
    EXPECT_NEAR(e.y, 0, 1e-3);
}

TEST_F(ComputerKiteTest, AComputerKiteFliesTheWayItsRoofFacesAndRollsInThatFrame) {
    Load();
    Seconds(0.5);
    AI_FlyingKite& ai = Hold({0, 10, 30});
    ai.BT_Khech_Down();
    // Set after Hold, which turns the kite upright.
    ai.transform().set_local_euler_angles({0, 0, 180});
    // Upside down, a pull carries it down and back towards its roof, both in the roof's frame.
    const Vec3 move = StepMove(ai);
    EXPECT_LT(move.y, 0);
    EXPECT_LT(move.z, 0);
    EXPECT_NEAR(move.x, 0, 1e-4);
    // The roof turns it across the player's sky: its way out is not the player's.
    const Vec3 out = Frame(ai) * Vec3(0, 0, 1);
    // out has length 1, so a z part under 0.5 means the roof faces more than 60 degrees away from
    // the world's z axis, in either direction.
    EXPECT_LT(std::abs(out.z), 0.5f);
}

TEST_F(ComputerKiteTest, EachSpawnerFliesOneKiteFromItsRoof) {
    Load();
    ASSERT_EQ(Kites().size(), static_cast<std::size_t>(kSpawners));
    for (int n = 1; n <= kSpawners; ++n) {
        AI_FlyingKite& ai = Computer(n);
        GameObject& spawner = Object("Kite_Spawner_" + std::to_string(n));
        EXPECT_EQ(ai.Re_Generate_POS, &spawner);
        // Right after loading, the kite is still within 6 units of its spawner; the replacement
        // test uses the same distance to recognise a newly spawned kite.
        EXPECT_LT(glm::distance(ai.transform().position(), spawner.transform().position()), 6);
        ASSERT_NE(ai.AI_Character, nullptr);
        EXPECT_TRUE(ai.AI_Character->active_self());
    }
}

// The parameter is the length of one frame in seconds.
class ReplacementTest : public ComputerKiteTest, public ::testing::WithParamInterface<double> {};

TEST_P(ReplacementTest, AKiteBeyond700IsReplacedOnceAtItsSpawner) {
    Load();
    Seconds(0.5);
    AI_FlyingKite& gone = Computer(2);
    // No strength drawn at spawn is 99, as they are 11 or 17 to 29, so a kite without it must be a
    // new one.
    gone.AI_DhilKhech_Speed = 99;  // marks the old kite
    // Past 700 out along the way its roof sends it.
    gone.transform().set_local_position({0, 40, 701});
    gone.tempPosition = gone.transform().position();
    // A long frame runs several physics steps before the old kite is removed.
    Frames(1, GetParam());
    EXPECT_EQ(Kites().size(), static_cast<std::size_t>(kSpawners));
    // Looked up again by number, because the old reference belongs to the kite that was removed.
    AI_FlyingKite& fresh = Computer(2);
    EXPECT_NE(fresh.AI_DhilKhech_Speed, 99);
    EXPECT_LT(glm::distance(fresh.transform().position(),
                            Object("Kite_Spawner_2").transform().position()),
              6);
    // A few more frames would show a second replacement, if one had been queued by the extra
    // physics steps.
    Frames(3);
    EXPECT_EQ(Kites().size(), static_cast<std::size_t>(kSpawners));
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, ReplacementTest, ::testing::Values(1.0 / 60, 0.1, 0.3));

TEST_F(ComputerKiteTest, InALevelACutKiteFallsAwayUntilPast700ThenItsSpawnerFliesAnother) {
    Load(kLevelsMode);
    Seconds(0.5);
    AI_FlyingKite& cut = Computer(3);
    cut.AI_DhilKhech_Speed = 99;
    cut.KiteCut = true;
    Seconds(5);
    // Five seconds is not enough to pass 700, so the same kite must still be there, known by its
    // mark.
    EXPECT_EQ(Computer(3).AI_DhilKhech_Speed, 99);  // still falling away
    bool replaced = false;
    // Allows up to 60 seconds of game time in frames of 0.1, and stops at the first frame where
    // kite 3 no longer has the mark.
    for (int i = 0; i < 600 && !replaced; ++i) {
        Frames(1, 0.1);
        replaced = Computer(3).AI_DhilKhech_Speed != 99;
    }
    EXPECT_TRUE(replaced);
    EXPECT_EQ(Kites().size(), static_cast<std::size_t>(kSpawners));
}

TEST_F(ComputerKiteTest, InTheOfflineRoomACutKiteIsRemovedFourSecondsAfterItsCut) {
    Load(kOfflineRoom);
    Seconds(0.5);
    AI_FlyingKite& cut = Computer(1);
    EXPECT_TRUE(Object("AI_Firki").active_self());
    cut.KiteCut = true;
    Frames(2);
    EXPECT_FALSE(cut.AI_Respawn);
    // The two waits bracket the four seconds: the kite is still counted a little before them and
    // gone by its name a little after.
    Seconds(3.8);
    EXPECT_EQ(Kites().size(), static_cast<std::size_t>(kSpawners));
    Seconds(0.4);
    // Its place is taken at one of the room's spawn points, which the room's manager holds.
    EXPECT_FALSE(Exists("AI_Kite_1"));
}

}  // namespace
}  // namespace manja::kite::testing
