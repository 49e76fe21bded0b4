// Patches between the player's string and a computer kite's: the two-second timeline, the win
// and the loss, and the contacts that start nothing.
#include <vector>

#include "kite/character_animation.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/image.hpp"
#include "state/pref_keys.hpp"
#include "tests/kite/play_area_fixture.hpp"

namespace manja::kite::testing {
namespace {

using Playarea = state::MatchFlags;

// The tests share one path: load a play area, let it settle, bring about a contact with
// CrossStrings, then run the clock forward and read the static match state that the patch changes.
// CrossStrings has to come after Load, since it needs the computer kite and the hand already in
// the scene.
class PatchTest : public PlayAreaTest {
  protected:
    // Lays the player's string across computer kite `n`'s string and waits for the contact.
    // The computer kites hold still (pause) while the strings are lined up. Returns whether a
    // patch began with that kite.
    bool CrossStrings(int n, bool expect_patch = true) {
        // The target point is worked out once, before the loop, which holds only because the pause
        // set on the next line keeps the computer kite and its string in place.
        AI_FlyingKite& ai = Computer(n);
        Playarea::CHK_PauseALERT_OPEN = 1;
        const Vec3 a = ai.LinePoint1->position();
        const Vec3 b = ai.LinePoint2->position();
        const Vec3 middle = (a + b) * 0.5f;
        for (int i = 0; i < 5 && ai.AI_Patch == 0 && FlyingKite::KitePatch == 0; ++i) {
            const Vec3 hand = Object("Hand_Point").transform().position();
            // The player's string runs from the hand to the kite, so a kite set 8 units beyond the
            // middle point, on the line from the hand, makes the string pass through that point.
            // The hand is read again on each try, because it may have moved during the frame
            // before.
            PlaceKite(middle + glm::normalize(middle - hand) * 8.0f);
            Frames(1);
        }
        // The first loop also ends when only the player's side has noticed the contact. This gives
        // the computer kite up to five more frames to raise its own flag.
        for (int i = 0; i < 5 && ai.AI_Patch == 0; ++i) Frames(1);
        Playarea::CHK_PauseALERT_OPEN = 0;
        // With expect_patch false the result is true whatever happened, so such callers must check
        // the patch flags themselves.
        return ai.AI_Patch == 1 || !expect_patch;
    }

    int Vibrations() const { return static_cast<int>(device_.count("vibrate")); }
};

// A whole patch with no taps: one contact, three health steps and the decision, each checked
// against the time since the contact.
TEST_F(PatchTest, APatchRunsTwoSecondsWithHealthFallingEveryHalfSecond) {
    Load(kLevelsMode);
    pref::LVL_NO.set(prefs_, 3);
    Seconds(1);
    ASSERT_TRUE(CrossStrings(1));
    // The contact may be a frame or so older than this reading, one reason the timing checks below
    // allow 2.5 frames either way.
    const double start = world_.time();
    EXPECT_EQ(FlyingKite::KitePatch, 1);
    EXPECT_EQ(Vibrations(), 1);
    EXPECT_TRUE(Object("SparkParticle").active_self());
    // The sparks are already on at the contact, while the health bar is checked only after one
    // more frame.
    Frames(1);
    EXPECT_TRUE(Object("HealthBar_Obj").active_self());

    // Health falls 100, 75, 50, 25 and never lower; the phone vibrates with each step.
    std::vector<std::pair<double, float>> changes;
    float health = Player_Camera::Health;
    // The three-second bound ends the loop if the patch never decides, so a broken timeline fails
    // the checks below and doesn't hang the test.
    while (FlyingKite::KitePatch == 1 && Playarea::CHK_GameOver == 0 && world_.time() - start < 3) {
        // The bar shows the health the frame began with; the patch steps run after it.
        const float shown = Player_Camera::Health;
        Frames(1);
        // An exact comparison is enough here, as the aim is to catch any change at all and note
        // when it came.
        if (Player_Camera::Health != health) {
            health = Player_Camera::Health;
            changes.emplace_back(world_.time() - start, health);
        }
        // The checks stop at 1.9 s because the decision at 2 s sets health to 0 or 100, which
        // would break the lower bound of 25.
        if (world_.time() - start < 1.9) {
            EXPECT_GE(Player_Camera::Health, 25);
            EXPECT_NEAR(Object("HealthFillBar").get_component<ui::Image>()->fill_amount,
                        shown / 100, 1e-6);
        }
    }
    // At least three and not exactly three: the decision can add a fourth change when it empties
    // or refills the health.
    ASSERT_GE(changes.size(), 3u);
    const float expected[3] = {75, 50, 25};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(changes[i].second, expected[i]);
        // Step i is due at 0.5 * (i + 1) seconds, so the falls to 75, 50 and 25 come at 0.5, 1.0
        // and 1.5 s.
        EXPECT_NEAR(changes[i].first, 0.5 * static_cast<double>(i + 1), 2.5 * kFrame);
    }
    // The decision: two seconds after the contact, with one more vibration.
    EXPECT_NEAR(world_.time() - start, 2.0, 2.5 * kFrame);
    // Five in all: one at the contact, three with the health steps and one at the decision.
    EXPECT_EQ(Vibrations(), 5);
    EXPECT_FALSE(Object("SparkParticle").active_self());
}

// One race at the decision: which button is tapped, how many times, and whether the player should
// win against a computer speed of 19.
struct OutcomeCase {
    const char* name;
    const char* button;
    int taps;
    bool wins;
};

class OutcomeTest : public PatchTest, public ::testing::WithParamInterface<OutcomeCase> {};

// Only the speeds at the two-second mark count. A tapped speed falls back to idle half a second
// after the last tap, so the taps wait until 1.65 s and are still in force 0.35 s later.
TEST_P(OutcomeTest, TheFasterSideCutsTheOtherAtTheDecision) {
    const OutcomeCase& c = GetParam();
    Load();
    Seconds(1);
    ASSERT_TRUE(CrossStrings(1));
    AI_FlyingKite& ai = Computer(1);
    // Fixing the computer's speed makes the border exact. From idle 10, with 1.5 for each tap, six
    // taps give 10 + 9 = 19, a tie, and five give 17.5.
    ai.AI_DhilKhech_Speed = 19;
    const double start = world_.time();
    while (world_.time() - start < 1.65) Frames(1);
    Taps(c.button, c.taps);
    // This carries the clock to about 2.15 s, just past the decision.
    Seconds(0.5);

    EXPECT_EQ(ai.AI_Patch, 0);
    if (c.wins) {
        EXPECT_TRUE(ai.KiteCut);
        EXPECT_EQ(Player_Camera::TotalKite_Cutting, 1);
        // A win refills the health that the patch had taken down to 25.
        EXPECT_FLOAT_EQ(Player_Camera::Health, 100);
        EXPECT_EQ(FlyingKite::KitePatch, 0);
        EXPECT_EQ(Playarea::CHK_GameOver, 0);
        EXPECT_EQ(Sound().kaipo_che_plays, 1);
        EXPECT_EQ(Sound().bhaibhai_plays, 0);
        EXPECT_EQ(Text("Total_Cut_Value_TXT"), "1");
    } else {
        EXPECT_FALSE(ai.KiteCut);
        EXPECT_EQ(Player_Camera::TotalKite_Cutting, 0);
        EXPECT_FLOAT_EQ(Player_Camera::Health, 0);
        EXPECT_EQ(Playarea::CHK_GameOver, 1);
        EXPECT_EQ(FlyingKite::KitePatch, 1);  // until the level revives the kite
        EXPECT_EQ(Sound().bhaibhai_plays, 1);
        EXPECT_EQ(Sound().kaipo_che_plays, 0);
    }
}

// A tie goes to the player, whether letting out or pulling. Without taps the player's speed stays
// at 10 and loses to 19.
INSTANTIATE_TEST_SUITE_P(Speeds, OutcomeTest,
                         ::testing::Values(OutcomeCase{"LettingOutAsFastWins", "Dhil_BT", 6, true},
                                           OutcomeCase{"LettingOutSlowerLoses", "Dhil_BT", 5,
                                                       false},
                                           OutcomeCase{"PullingAsFastWins", "Khech_BT", 6, true},
                                           OutcomeCase{"IdleLoses", "Dhil_BT", 0, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PatchTest, ACutComputerKiteFallsAwayWithItsStringGone) {
    Load();
    Seconds(1);
    ASSERT_TRUE(CrossStrings(1));
    AI_FlyingKite& ai = Computer(1);
    // One tap from idle gives 11.5, just enough to beat 11.
    ai.AI_DhilKhech_Speed = 11;
    Seconds(1.7);
    Taps("Dhil_BT", 1);
    Seconds(0.5);
    ASSERT_TRUE(ai.KiteCut);
    // The decision fell at about 2 s and the clock is now near 2.2 s, so the distance below leaves
    // out the first moments of the fall.
    const Vec3 cut_at = ai.transform().position();
    Seconds(1);
    EXPECT_TRUE(ai.get_component<Rigidbody>()->use_gravity());
    // The string's collider sits on the object of its first line point, and a cut leaves it with
    // no size.
    EXPECT_EQ(ai.LinePoint1->game_object().get_component<BoxCollider>()->size(), Vec3(0));
    EXPECT_GT(glm::distance(ai.transform().position(), cut_at), 15.0f);
    const auto* anim = ai.AI_Character->get_component<CharacterAnimation>();
    // The character isn't chosen by the test, so the expected animation follows its CH_ID:
    // "dancing" for 0, "idle_standing" for any other.
    EXPECT_EQ(anim->playing(), ai.CH_ID != 0 ? "idle_standing" : "dancing");
}

struct IgnoredCase {
    const char* name;
    bool already_in_patch;
    int alert_open;
};

class IgnoredContactTest : public PatchTest, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(IgnoredContactTest, AContactStartsNothingWhileTheKiteFightsOrAnAlertIsOpen) {
    Load();
    Seconds(1);
    Computer(1).AI_Patch = GetParam().already_in_patch ? 1 : 0;
    // This is a different flag from the pause flag that CrossStrings sets and clears, so the
    // case's value stays in force for the whole test.
    Playarea::CHK_ALERT_OPEN = GetParam().alert_open;
    CrossStrings(1, false);
    // A running patch would take its first health step at 0.5 s, so 0.6 s is long enough for one
    // to show.
    Seconds(0.6);
    // The player's flag is the one to check, since the first case sets the computer kite's flag to
    // 1 itself.
    EXPECT_EQ(FlyingKite::KitePatch, 0);
    EXPECT_EQ(Vibrations(), 0);
    EXPECT_FLOAT_EQ(Player_Camera::Health, 100);
}

INSTANTIATE_TEST_SUITE_P(Guards, IgnoredContactTest,
                         ::testing::Values(IgnoredCase{"KiteAlreadyFighting", true, 0},
                                           IgnoredCase{"AlertOpen", false, 1}),
                         [](const auto& info) { return info.param.name; });

// The computer kite is marked as cut halfway through, and the clock then passes the two-second
// mark to show that no result is counted for either side.
TEST_F(PatchTest, AKiteCutBeforeTheDecisionEndsThePatchWithoutAWinnerOrALoser) {
    Load();
    Seconds(1);
    ASSERT_TRUE(CrossStrings(1));
    AI_FlyingKite& ai = Computer(1);
    Seconds(1);
    ai.KiteCut = true;  // cut by something else meanwhile
    // The total is now about 2.2 s, past the time when a winner would have been chosen.
    Seconds(1.2);
    EXPECT_EQ(Player_Camera::TotalKite_Cutting, 0);
    EXPECT_EQ(Playarea::CHK_GameOver, 0);
    EXPECT_EQ(Sound().kaipo_che_plays + Sound().bhaibhai_plays, 0);
    // The player's kite flies on and the next fight starts at full health.
    EXPECT_EQ(FlyingKite::KitePatch, 0);
    EXPECT_EQ(ai.AI_Patch, 0);
    EXPECT_FLOAT_EQ(Player_Camera::Health, 100);
    EXPECT_FALSE(Object("SparkParticle").active_self());
    EXPECT_FALSE(Object("HealthBar_Obj").active_self());
}

TEST_F(PatchTest, TheOfflineRoomShowsNoSparks) {
    Load(kOfflineRoom);
    Seconds(1);
    // The assertion proves that a patch did begin, so the missing sparks below belong to this play
    // kind and not to a missed contact.
    ASSERT_TRUE(CrossStrings(1));
    EXPECT_FALSE(Object("SparkParticle").active_self());
}

TEST_F(PatchTest, VibrationOffKeepsThePhoneStill) {
    // The stored value 1 means that vibration is off.
    pref::VIBRATE.set(prefs_, 1);
    Load();
    Seconds(1);
    ASSERT_TRUE(CrossStrings(1));
    // Long enough to pass the contact, the three health steps and the decision, each of which
    // vibrates when the setting is on.
    Seconds(2.2);
    EXPECT_EQ(Vibrations(), 0);
}

}  // namespace
}  // namespace manja::kite::testing
