// Kite, reel and tail looks, the environment, the rotate buttons, and the wind display.
#include <cstdio>
#include <set>
#include <string>

#include "kite/random_environment.hpp"
#include "kite/random_tail_display.hpp"
#include "kite/rotation_kite.hpp"
#include "kite/tail_placement.hpp"
#include "kite/wind_script.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "state/pref_keys.hpp"
#include "tests/kite/play_area_fixture.hpp"

namespace manja::kite::testing {
namespace {

// A kite number and the local position expected for its tail.
struct TailCase {
    int kite;
    Vec3 position;
};

// The placement is a plain function of the kite number, so these cases need no play area.
class TailPlacementTest : public ::testing::TestWithParam<TailCase> {};

TEST_P(TailPlacementTest, EachKiteShapeHangsItsTailAtItsOwnPoint) {
    EXPECT_EQ(tail_position_for_kite(GetParam().kite), GetParam().position);
}

// The cases sample the groups of kites that share a point. Kites 24, 27, 38 and 39 hang the tail
// at the same height but not at the same x, and number 0 gets the same point as kite 2.
INSTANTIATE_TEST_SUITE_P(
    Kites, TailPlacementTest,
    ::testing::Values(TailCase{1, {0.1f, -5.1f, -0.1f}}, TailCase{17, {0.1f, -5.1f, -0.1f}},
                      TailCase{13, {0.1f, -4.9f, -0.1f}}, TailCase{16, {0.1f, -4.9f, -0.1f}},
                      TailCase{24, {0.15f, -5.5f, -0.1f}}, TailCase{27, {0.15f, -5.5f, -0.1f}},
                      TailCase{38, {0.22f, -5.5f, -0.1f}}, TailCase{39, {0.1f, -5.5f, -0.1f}},
                      TailCase{2, {0.1f, -5.8f, -0.1f}}, TailCase{0, {0.1f, -5.8f, -0.1f}}));

// The helpers read looks back from the scene: material names for kites and reels, active flags for
// tails. The tests set preferences, load, and compare what the objects ended up wearing.
class LooksTest : public PlayAreaTest {
  protected:
    std::string MaterialOf(GameObject& mesh) {
        // A mesh without a renderer or without materials gives an empty name, so the caller's
        // comparison fails in place of a crash.
        const auto* r = mesh.get_component<render::MeshRenderer>();
        return r && !r->materials.empty() ? r->materials[0].name : std::string();
    }
    GameObject& Child(GameObject& parent, const char* name) {
        Transform* t = parent.transform().find(name);
        EXPECT_NE(t, nullptr) << name;
        return t->game_object();
    }
    // Counts the tails by their own active flag, so a hidden parent doesn't change the result.
    int ShownTails(GameObject& kite) {
        int shown = 0;
        for (Transform* t : Child(kite, "Kite_Tail").transform().children()) {
            if (t->game_object().active_self()) ++shown;
        }
        return shown;
    }
};

// The kite number for the tail is kept apart from the selected one, because a level, or having no
// selection, can make them differ.
struct LookCase {
    const char* name;
    int regional_mode;
    PlayKind kind;
    int kite, reel, level;
    const char* kite_look;
    const char* reel_look;
    int placed_as;  // the kite number the tail is placed for
};

class PlayerLooksTest : public LooksTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(PlayerLooksTest, ThePlayersKiteReelAndTailFollowTheSelection) {
    const LookCase& c = GetParam();
    // The selections go into the preferences before loading, and the looks are read straight after
    // it with no frames run by the test.
    pref::IND_PAK_MODE_SELECT.set(prefs_, c.regional_mode);
    const std::string m = std::to_string(c.regional_mode);
    // Each regional mode has its own selection keys, built from the mode number, such as
    // "Selected_Kite_MODE_1".
    prefs_.set_int("Selected_Kite_MODE_" + m, c.kite);
    prefs_.set_int("Selected_Reel_MODE_" + m, c.reel);
    pref::LVL_NO.set(prefs_, c.level);
    Load(c.kind);
    GameObject& kite = Object("Player_Kite");
    EXPECT_EQ(MaterialOf(Child(kite, "Kite_Mesh")), c.kite_look);
    EXPECT_EQ(MaterialOf(Object("Firki")), c.reel_look);
    EXPECT_EQ(Child(kite, "Kite_Tail").transform().local_position(),
              tail_position_for_kite(c.placed_as));
    EXPECT_EQ(ShownTails(kite), 1);
}

// With nothing selected the kite looks like number 1, but its tail is placed for number 0, at y
// -5.8 and not -5.1. Reel 40 has no look in the list, so the reel keeps the material it already
// had.
INSTANTIATE_TEST_SUITE_P(
    Selections, PlayerLooksTest,
    ::testing::Values(
        LookCase{"ModeOne", 1, kQuickMode, 13, 2, 1, "Kite_Mode1_13", "Reel_2", 13},
        LookCase{"ModeTwo", 2, kQuickMode, 1, 3, 1, "Kite_Mode2_1", "Reel_3", 1},
        // Each level flies its own kite, reel and tail placement whatever was bought.
        LookCase{"LevelFourWhateverWasBought", 1, kLevelsMode, 9, 9, 4, "Kite_Mode1_4", "Reel_4",
                 4},
        LookCase{"OfflineRoom", 2, kOfflineRoom, 5, 6, 1, "Kite_Mode2_5", "Reel_6", 5},
        LookCase{"NothingSelectedCountsAsOne", 1, kQuickMode, 0, 0, 1, "Kite_Mode1_1", "Reel_1", 0},
        LookCase{"AReelBeyondTheListKeepsItsLook", 1, kQuickMode, 2, 40, 1, "Kite_Mode1_2",
                 "Reel_Plain", 2}),
    [](const auto& info) { return info.param.name; });

class ComputerLooksTest : public LooksTest, public ::testing::WithParamInterface<int> {};

// In mode 1 the computer kites take their looks from mode 2, and the other way round, so they
// differ from the player's. Which kite each one gets isn't fixed, so its number is read back from
// the material name.
TEST_P(ComputerLooksTest, ComputerKitesWearTheOtherModesKites) {
    const int mode = GetParam();
    pref::IND_PAK_MODE_SELECT.set(prefs_, mode);
    Load();
    const std::string other = mode == 1 ? "Kite_Mode2_" : "Kite_Mode1_";
    for (int n = 1; n <= 4; ++n) {
        GameObject& kite = Object("AI_Kite_" + std::to_string(n));
        const std::string look = MaterialOf(Child(kite, "Kite_Mesh"));
        // A search from position 0 that must return 0 is a test for the prefix. It has to stop the
        // test on failure, because the number is then cut from behind that prefix: "Kite_Mode2_17"
        // gives 17.
        ASSERT_EQ(look.rfind(other, 0), 0u) << look;
        // The tail hangs where that kite's shape wants it.
        const int number = std::stoi(look.substr(other.size()));
        auto* tails = Child(kite, "Kite_Tail").get_component<RandomTail_Display>();
        EXPECT_EQ(tails->AI_Kite_ID, number);
        EXPECT_EQ(tails->transform().local_position(), tail_position_for_kite(number));
        EXPECT_EQ(ShownTails(kite), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ComputerLooksTest, ::testing::Values(1, 2));

// The same call is repeated offline and online. Offline the tail varies from call to call, while
// online the first argument names the tail and the third gives the kite number that places it.
TEST_F(LooksTest, OnlineTheNamedTailShowsOfflineAFreshRandomOne) {
    Load();
    auto& tails = *Child(Object("Player_Kite"), "Kite_Tail").get_component<RandomTail_Display>();
    // Returns the index of the first active tail, or -1 when none is active.
    auto shown = [&] {
        for (std::size_t i = 0; i < tails.All_Tail_Obj.size(); ++i) {
            if (tails.All_Tail_Obj[i]->active_self()) return static_cast<int>(i);
        }
        return -1;
    };
    std::set<int> offline;
    for (int i = 0; i < 30; ++i) {
        tails.tailManager(2, 1, 5);
        offline.insert(shown());
        EXPECT_EQ(ShownTails(Object("Player_Kite")), 1);
    }
    // The picks are random and may repeat, so the test asks only for more than one different tail
    // in thirty calls.
    EXPECT_GT(offline.size(), 1u);

    // The mode is switched after loading and still takes effect, so it must be read when a tail is
    // chosen.
    pref::ONLINE_MODE.set(prefs_, 1);
    // Five calls in a row giving tail 2 rule out a lucky random pick.
    for (int i = 0; i < 5; ++i) {
        tails.tailManager(2, 1, 5);
        EXPECT_EQ(shown(), 2);
    }
    // Online the owner's kite number places the tail.
    tails.tailManager(1, 2, 16);
    EXPECT_EQ(tails.transform().local_position(), tail_position_for_kite(16));
}

TEST_F(LooksTest, OneEnvironmentVariantIsShown) {
    Load();
    int shown = 0;
    for (Transform* t : Object("Environment").transform().children()) {
        if (t->game_object().active_self()) ++shown;
    }
    // Which variant is shown is left open. Only the count is fixed.
    EXPECT_EQ(shown, 1);
}

// The press and release handlers are called directly, so frames can run while a button is held. A
// kinematic body isn't driven by forces, so physics doesn't work against the turn.
TEST_F(LooksTest, TheRotateButtonsTurnTheKiteWhileHeldWithItsBodyKinematic) {
    Load();
    auto* body = Kite().get_component<Rigidbody>();
    View().EVE_Rotate_Left();
    EXPECT_TRUE(body->is_kinematic());
    // The view keeps the kite facing away; the roll is what turns.
    const float before = Roll();
    Frames(1, 0);
    // Left adds 4 degrees a frame and right takes 4 away, with the result wrapped in case it
    // crosses zero.
    EXPECT_NEAR(Roll(), wrap_degrees(before + 4), 0.01);
    View().EVE_Rotate_Left_STOP();
    EXPECT_FALSE(body->is_kinematic());
    View().EVE_Rotate_Right();
    const float held = Roll();
    Frames(1, 0);
    EXPECT_NEAR(Roll(), wrap_degrees(held - 4), 0.01);
    View().EVE_Rotate_Right_STOP();
    // After the release one more frame must leave the roll as it is, which shows that the turning
    // has stopped.
    const float stopped = Roll();
    Frames(1, 0);
    EXPECT_NEAR(Roll(), stopped, 0.01);
}

TEST_F(LooksTest, TheKiteMeshRocksHalfADegreeAFrameTurningEverySecond) {
    Load();
    Transform& mesh = Child(Object("Player_Kite"), "Kite_Mesh").transform();
    auto roll = [&] { return mesh.local_euler_angles().z; };
    const float a = roll();
    Frames(10);
    // Ten frames at half a degree each make 5 degrees.
    EXPECT_NEAR(wrap_degrees(roll() - a), 5, 0.01);
    // The clock is now near 1.4 s, and the next ten frames end before 2 s, so no change of
    // direction falls inside the second measurement.
    Seconds(1.2);  // into the second half of the rock
    const float b = roll();
    Frames(10);
    // The mesh now turns the other way, so the subtraction is reversed to give +5 again.
    EXPECT_NEAR(wrap_degrees(b - roll()), 5, 0.01);
}

TEST_F(PlayAreaTest, TheWindShowsZeroUntilItsFirstChange) {
    Load();
    EXPECT_EQ(Text("Wind_TXT"), "0.00 KM/H");
}

TEST_F(PlayAreaTest, TheWindChangesEveryOneToTwoAndAHalfSecondsAndTheArrowNever) {
    Load();
    const Vec3 arrow = Object("Wind_Arrow").transform().local_scale();
    // The arrow is either plain or mirrored in x, and whichever it is after loading must last for
    // the whole run.
    EXPECT_TRUE(arrow == Vec3(1, 1, 1) || arrow == Vec3(-1, 1, 1));
    auto* wind = Object("Wind_TXT").get_component<Wind_Script>();
    float shown = wind->changeSpeed;
    // A negative time means that no change has been seen yet. The first change therefore has no
    // gap to check.
    double changed_at = -1;
    int changes = 0;
    // At 60 frames a second this is 30 seconds of play.
    for (int i = 0; i < 60 * 30; ++i) {
        Frames(1);
        EXPECT_EQ(Object("Wind_Arrow").transform().local_scale(), arrow);
        if (wind->changeSpeed == shown) continue;
        shown = wind->changeSpeed;
        EXPECT_GE(shown, 2.5f);
        EXPECT_LE(shown, 5.0f);
        if (changed_at >= 0) {
            const double gap = world_.time() - changed_at;
            EXPECT_GE(gap, 1.0 - 1e-6);
            // A change is seen only at the end of a frame, so a gap may look slightly longer than
            // 2.5 s.
            EXPECT_LE(gap, 2.5 + 1.5 * kFrame);
        }
        changed_at = world_.time();
        ++changes;
        // The label gets one more frame to take over the new speed. No change can be missed in it,
        // since two changes are at least a second apart.
        Frames(1);
        char expected[32];
        std::snprintf(expected, sizeof expected, "%.2f KM/H", static_cast<double>(shown));
        EXPECT_EQ(Text("Wind_TXT"), expected);
    }
    // Even at the longest gap of 2.5 s, 30 seconds hold 30 / 2.5 = 12 changes.
    EXPECT_GE(changes, 12);
}

}  // namespace
}  // namespace manja::kite::testing
