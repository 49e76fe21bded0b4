// The fortune wheel: the easing, the prize table and the artwork drawn to match it, the paid
// prizes and their timing, and the buttons during and after a spin.

#include <cmath>

#include "frontend/fortune_wheel_prizes.hpp"
#include "frontend/new_reward_kite_reel.hpp"
#include "platform/art/colour.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "scenes/home_screen/wheel_picture.hpp"
#include "scenes/play_area/play_area_looks.hpp"
#include "state/pref_keys.hpp"
#include "tests/frontend/economy_fixture.hpp"

namespace manja::frontend::testing {
namespace {

class FortuneWheelTest : public EconomyTest {
  protected:
    // Needs Start() first. The extra frame lets the newly activated wheel update before a test
    // reads its buttons.
    FortuneWheelManager& OpenWheel() {
        App().wheel().game_object().set_active(true);
        App().Frames(1);
        return App().wheel();
    }
    // A spin forced onto one stop angle, run until it rests.
    void SpinTo(float stop_angle) {
        FortuneWheelManager& w = App().wheel();
        // TurnWheel starts the spin, and only then is the target overwritten, so the test decides
        // the stop. For 73 the target is -(73 + 3600) = -3673, ten full turns and the stop angle.
        w.TurnWheel();
        ASSERT_TRUE(w._isStarted);
        w._finalAngle = -(stop_angle + kSpinTurnsDegrees);
        // The spin takes six seconds; the extra 0.05 makes sure that it has ended, and counts
        // towards the delays that callers measure afterwards.
        App().Seconds(6.05);
        ASSERT_FALSE(w._isStarted);
    }
    // A null object counts as hidden. Parents are not considered, since active_self reads the
    // object's own flag.
    bool Shown(GameObject* o) const { return o && o->active_self(); }
};

TEST(WheelPrizes, EasingStartsAndStopsSmoothly) {
    EXPECT_FLOAT_EQ(wheel_ease(0), 0);
    EXPECT_FLOAT_EQ(wheel_ease(1), 1);
    EXPECT_FLOAT_EQ(wheel_ease(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(wheel_ease(-1), 0);
    EXPECT_FLOAT_EQ(wheel_ease(2), 1);
    // Matches t^3 * (6t^2 - 15t + 10): 0.015625 * 6.625 = 0.103516. The simpler 3t^2 - 2t^3 would
    // give 0.15625 here, although both curves pass through 0.5 at the middle.
    EXPECT_NEAR(wheel_ease(0.25f), 0.103516f, 1e-5);
    float last = 0;
    // The wheel must not turn back during a spin, so the curve may stay level between samples but
    // not fall.
    for (int i = 1; i <= 100; ++i) {
        const float e = wheel_ease(static_cast<float>(i) / 100);
        EXPECT_GE(e, last);
        last = e;
    }
}

TEST(WheelPrizes, RestAngleKeepsTheSignOfTheTurn) {
    // The remainder keeps the minus sign: -3673 + 3600 = -73. A modulo that is never negative
    // would give 287 and miss the prize lookup.
    EXPECT_FLOAT_EQ(wheel_rest_angle(-3673), -73);
    EXPECT_EQ(static_cast<int>(wheel_rest_angle(-3960)), 0);
    EXPECT_FLOAT_EQ(wheel_rest_angle(-3815), -215);
    // The lookup is exact: an angle that is no sector's rest gives null, not the nearest sector.
    EXPECT_EQ(sector_for_remainder(-100), nullptr);
}

// Each stop angle: the rest it leaves, what it pays, and the sector the artwork shows under the
// pointer at the top when the wheel rests there.
TEST(WheelPrizes, ArtworkShowsEachPrizeWhereItsSpinRests) {
    struct Case {
        float stop;
        int rest;
        WheelPrize prize;
        int coins;
    };
    // The kite's stop of 360 is a whole turn, so its rest is 0 instead of -360.
    const Case cases[] = {{73, -73, WheelPrize::Coins, 500},
                          {148, -148, WheelPrize::Coins, 100},
                          {215, -215, WheelPrize::Reel, 0},
                          {288, -288, WheelPrize::Coins, 200},
                          {360, 0, WheelPrize::Kite, 0}};
    const art::Image picture = scenes::wheel_picture(256);
    for (const Case& c : cases) {
        const int rest = static_cast<int>(wheel_rest_angle(-(c.stop + kSpinTurnsDegrees)));
        EXPECT_EQ(rest, c.rest);
        const WheelSector* s = sector_for_remainder(rest);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->prize, c.prize);
        EXPECT_EQ(s->coins, c.coins);

        // Turned counter-clockwise by `rest`, the picture shows its angle -rest at the top.
        const float under_pointer = std::fmod(360.0f - static_cast<float>(rest), 360.0f);
        // A rest of -73 gives 433, which folds to 73; a rest of 0 gives 360, which folds to 0.
        const int index = scenes::wheel_sector_at(under_pointer);
        // Comparing addresses proves that artwork and prize lookup lead to the same table entry,
        // not just to equal values.
        EXPECT_EQ(&kWheelSectors[static_cast<std::size_t>(index)], s) << "stop " << c.stop;

        // And the pixel there has that sector's colour (more than any other sector's).
        const float a = under_pointer * 3.14159265f / 180.0f;
        const float r = 0.3f;
        // Angles run counter-clockwise from the top and pixel rows grow downwards, hence both
        // subtractions. Angle 0 samples pixel (128, 51), and 90 degrees lies to the left of the
        // centre.
        const int px = static_cast<int>((0.5f - std::sin(a) * r) * 256);
        const int py = static_cast<int>((0.5f - std::cos(a) * r) * 256);
        const art::Rgba got = picture.at(px, py);
        auto distance = [&](int i) {
            // The expected colour depends on the radius, from a factor of 0.8 at the centre to
            // 1.15 at kWheelSectorRadius, so it is computed for the radius of the sampled pixel.
            const art::Rgba want = art::to_rgba(art::shade(
                scenes::wheel_sector_colour(i), 0.8f + 0.35f * r / scenes::kWheelSectorRadius));
            return std::abs(got.r - want.r) + std::abs(got.g - want.g) + std::abs(got.b - want.b);
        };
        // Being nearest to the right colour is enough; an exact match would fail on small rounding
        // differences.
        for (int i = 0; i < 5; ++i) {
            if (i != index) {
                EXPECT_LT(distance(index), distance(i)) << "stop " << c.stop;
            }
        }
    }
}

TEST_F(FortuneWheelTest, SectorMarksSitAtTheirStopAngles) {
    Start();
    for (const WheelSector& s : kWheelSectors) {
        GameObject* mark = App().Find("Sector_" + std::to_string(s.remainder));
        ASSERT_NE(mark, nullptr);
        const Vec2 p = mark->get_component<ui::RectTransform>()->anchored_position;
        // Negating x makes the angle counter-clockwise from the top: a mark straight to the left
        // gives 90. atan2 returns -90 for one to the right, which the next line turns into 270.
        float degrees = std::atan2(-p.x, p.y) * 180.0f / 3.14159265f;
        if (degrees < 0) degrees += 360;
        // Sector indexes are compared, so a mark may sit anywhere inside its own sector.
        EXPECT_EQ(scenes::wheel_sector_at(degrees), scenes::wheel_sector_at(s.stop_angle));
        if (s.prize == WheelPrize::Coins) {
            EXPECT_EQ(App().Text(mark->name()), std::to_string(s.coins));
        }
    }
}

TEST_F(FortuneWheelTest, CoinPrizeShowsAtOnceAndPaysTwoSecondsLater) {
    Start();
    FortuneWheelManager& w = OpenWheel();
    // A balance other than zero shows that the prize is added and does not replace it: 40 + 500 =
    // 540.
    pref::TOTAL_COIN.set(store_, 40);
    SpinTo(73);
    // The start angle is folded to one turn while the shown rotation keeps its ten full turns;
    // both describe the same position.
    EXPECT_FLOAT_EQ(w._startAngle, -73);
    EXPECT_FLOAT_EQ(w.wheel_rotation(), -3673);
    EXPECT_TRUE(Shown(&w.CoinsDeltaText->game_object()));
    EXPECT_EQ(w.CoinsDeltaText->text(), "+500");
    EXPECT_EQ(pref::TOTAL_SPIN.get(store_), 0);
    EXPECT_EQ(Coins(), 40);

    // About 1.05 s after the rest the first text has given way to the second, but the payment is
    // still to come.
    App().Seconds(1.0);
    EXPECT_FALSE(Shown(&w.CoinsDeltaText->game_object()));
    EXPECT_TRUE(Shown(&w.Get_REWARD_Anim->game_object()));
    EXPECT_EQ(w.Get_REWARD_Anim->text(), "+500");
    EXPECT_EQ(Coins(), 40);

    App().Seconds(1.0);
    EXPECT_EQ(Coins(), 540);
    App().Seconds(3.0);
    EXPECT_EQ(Coins(), 540) << "paid once";
}

TEST_F(FortuneWheelTest, HalfWayThroughTheSpinTheEasingIsHalfDone) {
    Start();
    FortuneWheelManager& w = OpenWheel();
    w.TurnWheel();
    w._finalAngle = -(148 + kSpinTurnsDegrees);
    // Sixty coarse steps of 0.05 s make the three seconds that are half of the spin.
    App().Seconds(3.0, 0.05);
    EXPECT_NEAR(w._currentLerpRotationTime, 3.0f, 1e-3);
    // The first spin starts at 0 and the easing is 0.5 at half time, so the wheel is at -1874.
    EXPECT_NEAR(w.wheel_rotation(), -3748.0f / 2, 1.0f);
}

TEST_F(FortuneWheelTest, KiteSectorGrantsTheFirstKiteNotOwnedInTheModeOnly) {
    // Mode and ownership are stored before Start, so the components find them when they are built.
    pref::IND_PAK_MODE_SELECT.set(store_, 2);
    OwnKite(2, 2);
    OwnKite(4, 2);
    Start();
    FortuneWheelManager& w = OpenWheel();
    pref::TOTAL_COIN.set(store_, 0);
    SpinTo(360);
    EXPECT_EQ(pref::KITE_BUY(3, 2).get(store_), 1);
    EXPECT_EQ(pref::KITE_BUY(5, 2).get(store_), 0) << "exactly one item";
    EXPECT_EQ(pref::KITE_BUY(3, 1).get(store_), 0);
    EXPECT_EQ(pref::Selected_Kite_MODE(2).get(store_), 1) << "owned, not selected";
    EXPECT_TRUE(Shown(w.Kite_Reel_Reward_Can));
    EXPECT_TRUE(Shown(w.Kite_Img));
    EXPECT_FALSE(Shown(w.Reel_Img));
    EXPECT_EQ(w.Kite_Img->get_component<ui::Image>()->sprite,
              scenes::play_area_art().kite_picture(2, 2));
    // Kites 1, 2 and 4 were owned and kite 3 was just won, so the free-coin component has counted
    // again after the prize.
    EXPECT_EQ(App().free_coins().TEMP_Kite, 4);
    // Waits beyond the two-second coin delay, so that a late payment would be noticed.
    App().Seconds(3);
    EXPECT_EQ(Coins(), 0) << "an item prize pays no coins";
}

TEST_F(FortuneWheelTest, ItemSectorWithEverythingOwnedPaysTheLastCoinAmount) {
    for (int n = 1; n <= 15; ++n) OwnReel(n);
    Start();
    FortuneWheelManager& w = OpenWheel();
    pref::TOTAL_COIN.set(store_, 0);
    SpinTo(215);
    EXPECT_FALSE(Shown(w.Kite_Reel_Reward_Can));
    App().Seconds(2.1);
    EXPECT_EQ(Coins(), w.CurrentCoinsAmount);
    // No coin sector was hit in this run, so the amount is still the one the wheel began with.
    EXPECT_EQ(Coins(), 100);
}

TEST_F(FortuneWheelTest, ButtonsDuringAndAfterTheLastSpin) {
    Start();
    FortuneWheelManager& w = OpenWheel();
    ASSERT_EQ(pref::TOTAL_SPIN.get(store_), 1);
    EXPECT_TRUE(w.TurnButton->interactable);
    EXPECT_FLOAT_EQ(w.TurnButton->get_component<ui::CanvasGroup>()->alpha, 1);

    w.TurnWheel();
    App().Frames(2);
    EXPECT_FALSE(w.close_BT->interactable) << "no closing during the spin";
    EXPECT_FALSE(w.TurnButton->interactable);
    w.TurnWheel();  // a second start cannot take another spin
    // The first call took the only spin, so after both calls the count must be 0 and not -1.
    EXPECT_EQ(pref::TOTAL_SPIN.get(store_), 0);

    App().Seconds(6.1);
    EXPECT_TRUE(w.close_BT->interactable);
    // Closing is possible again, but turning stays off because no spin is left.
    EXPECT_FALSE(w.TurnButton->interactable);
    EXPECT_FLOAT_EQ(w.TurnButton->get_component<ui::CanvasGroup>()->alpha, 0.5f);
    // This spin chose its own stop, so the rotation is recorded to show that the refused start
    // leaves it unchanged.
    const float rest = w.wheel_rotation();
    w.TurnWheel();
    App().Frames(5);
    EXPECT_FALSE(w._isStarted) << "no spins left";
    EXPECT_FLOAT_EQ(w.wheel_rotation(), rest);
}

TEST_F(FortuneWheelTest, NextSpinStartsFromTheRestOfTheLast) {
    // SpinTo uses one spin and the following TurnWheel needs another.
    pref::TOTAL_SPIN.set(store_, 2);
    Start();
    FortuneWheelManager& w = OpenWheel();
    SpinTo(288);
    EXPECT_FLOAT_EQ(w._startAngle, -288);
    w.TurnWheel();
    App().Frames(1);
    // After one frame of a six-second spin the easing has moved the wheel by far less than a
    // degree, so a jump to another start angle would show.
    EXPECT_NEAR(w.wheel_rotation(), -288, 1.0f);
}

}  // namespace
}  // namespace manja::frontend::testing
