// The free-reward timers across pauses and restarts: the binary leave time, the away-time
// correction, the 3600 to 0 count-down, the buttons and labels, and the tournament count-down.

#include <array>

#include "frontend/enable_time_lbl.hpp"
#include "frontend/event_timer.hpp"
#include "frontend/exit_time.hpp"
#include "frontend/free_coin_timers.hpp"
#include "state/pref_keys.hpp"
#include "tests/frontend/economy_fixture.hpp"

namespace manja::frontend::testing {
namespace {

// Clock arithmetic is in ticks of 100 ns, so a minute is 600 000 000 of them.
constexpr std::int64_t kMinute = 60 * kTicksPerSecond;

using FreeCoinTimerTest = EconomyTest;

// Takes timer numbers 1 to 3 and shifts them to the zero-based key array. It reads the stored
// value, not the component's field.
float Timer(const prefs::PrefStore& s, int k) {
    return kFreeCoinTimerKeys[static_cast<std::size_t>(k - 1)].get(s);
}

TEST(ExitTime, BinaryLocalFormAgainstHandComputedValues) {
    // 2024-01-01 00:00:00 UTC is 738 885 days after 0001-01-01: 638 396 640 000 000 000 ticks;
    // with the local kind (binary 10) in the top two bits the number is that minus 2^63.
    const std::int64_t ticks = 638'396'640'000'000'000;
    ASSERT_EQ(to_ticks(DateTime{2024, 1, 1}), ticks);
    // 638396640000000000 - 9223372036854775808 = -8584975396854775808, and reading the text back
    // must return the same ticks.
    EXPECT_EQ(exit_time_text(ticks), "-8584975396854775808");
    EXPECT_EQ(exit_time_utc("-8584975396854775808"), ticks);
    // 0001-01-01 00:00:00 itself is the kind bits alone.
    EXPECT_EQ(exit_time_text(0), "-9223372036854775808");
    EXPECT_EQ(exit_time_utc(""), std::nullopt);
    // Trailing letters reject the whole text; the leading 12 is not accepted as a number.
    EXPECT_EQ(exit_time_utc("12ab"), std::nullopt);
}

TEST(ExitTime, ElapsedIsMeasuredBetweenLocalTimes) {
    VirtualClock clock(to_ticks(DateTime{2024, 3, 5, 10, 0, 0}), 330);
    // The text is made from UTC while the clock was set in local time. A missed conversion would
    // put the result off by 330 minutes.
    const std::string left = exit_time_text(clock.utc_now());
    // The half second checks that the difference is not cut to whole seconds.
    clock.advance(20 * 60 + 0.5);
    EXPECT_EQ(ticks_since_exit(clock, left), 20 * kMinute + kTicksPerSecond / 2);
}

TEST_F(FreeCoinTimerTest, FirstStartInitialisesTheTimerState) {
    Start();
    EXPECT_EQ(pref::One_Time_SET.get(store_), 1);
    EXPECT_EQ(pref::FOUCUS_SSS.get(store_), 0);
    EXPECT_FLOAT_EQ(Timer(store_, 1), 0);
    ASSERT_NE(free_coin_counter(App().world()), nullptr);
    // The lookup through the world and the static pointer must lead to the same counter, since
    // either may be used to reach the timers.
    EXPECT_EQ(free_coin_counter(App().world()), Counter::instance);
}

TEST_F(FreeCoinTimerTest, PauseMarksTheLeaveAndTheReturnSubtractsTheTimeAway) {
    Start();
    // Starts timer 1 at 3600 seconds; the other two stay at rest.
    free_coin_counter(App().world())->FreeCoin_Disable();
    App().Frames(1);
    App().world().application_pause(true);
    // The flag marks a leave that has not been handled yet; the return sets it back to 0.
    EXPECT_EQ(pref::FOUCUS_SSS.get(store_), 1);
    const std::int64_t left = App().clock().utc_now();
    EXPECT_EQ(pref::EXIT_TIME.get(store_), exit_time_text(left));

    App().clock().advance(20 * 60);
    App().world().application_pause(false);
    App().Frames(1);
    EXPECT_EQ(pref::FOUCUS_SSS.get(store_), 0);
    // 3600 - 20 * 60 = 2400. The tolerance covers the few frames of normal count-down.
    EXPECT_NEAR(Timer(store_, 1), 2400, 0.1);
    EXPECT_NEAR(free_coin_counter(App().world())->timeLeft_BT_1, 2400, 0.1);
    EXPECT_FLOAT_EQ(Timer(store_, 2), 0) << "a timer at rest stays at 0";
    App().Frames(1);
    // The timer is slightly below 2400 by now. The label rounds to the nearest second, so it shows
    // 40:00 and not 39:59.
    EXPECT_EQ(App().Text("FreeCoin_TIMER_TXT1"), "40:00");
    EXPECT_FALSE(App().free_coins().BT_FreeCoin_1->interactable);
    EXPECT_TRUE(App().free_coins().freecoinTime_obj_1->active_self());
}

TEST_F(FreeCoinTimerTest, ARestartTwentyMinutesLaterKeepsCountingDown) {
    Start();
    free_coin_counter(App().world())->FreeCoin_Disable();
    App().Frames(1);
    // Read before the restart, which destroys this run together with its clock.
    const std::int64_t left = App().clock().local_now();
    App().world().application_quit();
    Restart(left + 20 * kMinute);
    EXPECT_NEAR(Timer(store_, 1), 2400, 0.1);
    EXPECT_FALSE(App().free_coins().BT_FreeCoin_1->interactable);
    EXPECT_TRUE(App().free_coins().BT_FreeCoin_2->interactable);
}

TEST_F(FreeCoinTimerTest, TwoHoursAwayFreesEveryButtonAtTheFirstFrame) {
    Start();
    // This reference belongs to the first run and must not be used after Restart.
    Counter& c = *free_coin_counter(App().world());
    c.FreeCoin_Disable();
    c.FreeCoin_Disable_2();
    c.FreeCoin_Disable_3();
    App().Frames(1);
    App().world().application_quit();
    // 7200 seconds away against 3600 left would give -3600; the timers stop at 0 instead.
    Restart(start_local() + 120 * kMinute);
    for (int k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(Timer(store_, k), 0) << "timer " << k;
    App().Frames(1);
    FreeCoin_Enable_Disable& f = App().free_coins();
    EXPECT_TRUE(f.BT_FreeCoin_1->interactable);
    EXPECT_TRUE(f.BT_FreeCoin_2->interactable);
    EXPECT_TRUE(f.BT_FreeCoin_3->interactable);
    EXPECT_FALSE(f.freecoinTime_obj_1->active_self());
    EXPECT_FALSE(f.freecoinTime_obj_3->active_self());
}

TEST_F(FreeCoinTimerTest, TheFirstLeaveTimeIsKeptUntilItIsHandled) {
    Start();
    free_coin_counter(App().world())->FreeCoin_Disable_2();
    App().Frames(1);
    App().world().application_pause(true);
    const std::int64_t left = App().clock().local_now();
    const std::string first = pref::EXIT_TIME.get(store_);
    App().clock().advance(5 * 60);
    App().world().application_quit();  // closed while paused
    // The pause is still unhandled, so the quit five minutes later must not replace its time.
    EXPECT_EQ(pref::EXIT_TIME.get(store_), first);
    Restart(left + 30 * kMinute);
    // 3600 - 30 * 60 = 1800. Counting from the quit would subtract only 25 minutes and give 2100.
    EXPECT_NEAR(Timer(store_, 2), 1800, 0.1) << "counted from the pause, not the quit";
}

TEST_F(FreeCoinTimerTest, ClockSetBackRaisesTheTimers) {
    Start();
    free_coin_counter(App().world())->FreeCoin_Disable();
    App().Frames(1);
    App().world().application_quit();
    Restart(start_local() - 10 * kMinute);
    // The time away is -600 seconds, and subtracting it gives 3600 + 600 = 4200. The result is not
    // capped at the full hour.
    EXPECT_NEAR(Timer(store_, 1), 4200, 0.1);
}

TEST_F(FreeCoinTimerTest, CountsDownFromThreeSixtyHundredToZeroWithGameTime) {
    Start();
    free_coin_counter(App().world())->FreeCoin_Disable_3();
    // Steps of 0.25 s cover the half hour in 7200 frames instead of 108 000.
    App().Seconds(1800, 0.25);
    EXPECT_NEAR(Timer(store_, 3), 1800, 1);
    EXPECT_FALSE(App().free_coins().BT_FreeCoin_3->interactable);

    App().world().set_time_scale(0);  // a paused game does not count
    App().Seconds(60, 0.25);
    EXPECT_NEAR(Timer(store_, 3), 1800, 1);
    App().world().set_time_scale(1);

    // One second more than the 1800 left carries the timer past its end, where it must stop at
    // exactly 0.
    App().Seconds(1801, 0.25);
    EXPECT_FLOAT_EQ(Timer(store_, 3), 0);
    // The button and label are checked one frame after the timer has reached 0.
    App().Frames(1);
    EXPECT_TRUE(App().free_coins().BT_FreeCoin_3->interactable);
    EXPECT_EQ(App().Text("FreeCoin_TIMER_TXT3"), "");
}

TEST(TimerLabel, MinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Seconds are rounded before the split, so 59.6 carries into the next minute. A running timer
    // of 0.4 still shows 00:00, while 0 and below give an empty label.
    const Case cases[] = {{3600, "60:00"}, {3547, "59:07"}, {2400, "40:00"}, {59.6f, "01:00"},
                          {0.4f, "00:00"}, {0, ""},         {-3, ""}};
    for (const Case& c : cases) {
        std::array<char, 32> buffer;
        EXPECT_EQ(format_timer(c.seconds, buffer), c.text) << c.seconds;
    }
}

TEST_F(FreeCoinTimerTest, SpinEntryWhileAnyItemIsLeftToWin) {
    for (int n = 1; n <= 15; ++n) OwnKite(n);
    Start();
    FreeCoin_Enable_Disable& f = App().free_coins();
    EXPECT_EQ(f.TEMP_Kite, 15);
    // Reel 1 is already owned from the first-run values, which leaves 14 to win and keeps the spin
    // entry usable.
    EXPECT_EQ(f.TEMP_Reel, 1);
    EXPECT_TRUE(f.Spin_BT->interactable);
    EXPECT_FALSE(f.Spin_Notify_Obj->active_self()) << "every kite is owned";

    for (int n = 1; n <= 15; ++n) OwnReel(n);
    // Ownership was written straight to the store, so the counts are refreshed by hand; no frame
    // is stepped here.
    f.Check_All_Kite_Reel_Purchased_OR_NOT();
    EXPECT_FALSE(f.Spin_BT->interactable);
}

TEST_F(FreeCoinTimerTest, SpinBadgeShowsWaitingSpins) {
    Start();
    App().Frames(1);
    EXPECT_TRUE(App().free_coins().Spin_Notify_Obj->active_self());
    // The badge follows the stored count, so this direct write shows after one frame.
    pref::TOTAL_SPIN.set(store_, 0);
    App().Frames(1);
    EXPECT_FALSE(App().free_coins().Spin_Notify_Obj->active_self());
}

TEST(EventTimer, CountDownToTheTournamentStart) {
    const std::int64_t start = parse_day_first(kTournamentStartText);
    // The start is one second after midnight on 1 July, with the day read before the month.
    EXPECT_EQ(start, to_ticks(DateTime{2019, 7, 1, 0, 0, 1}));
    struct Case {
        std::int64_t span;
        int language;
        const char* text;
    };
    const std::int64_t h = 60 * kMinute;
    // A start already past shows zeros, not a negative time. With 11 days and 3 hours left only
    // the days are shown, and the hours are dropped.
    const Case cases[] = {
        {kTicksPerSecond, 0, "tournament start after - 00:00:01"},
        {-(5 * h + 23 * kMinute + 7 * kTicksPerSecond), 0, "tournament start after - 00:00:00"},
        {11 * kTicksPerDay + 3 * h, 0, "tournament start after - 11 Days "},
        {11 * kTicksPerDay, 1, "o torneio começa em - 11 Dias "},
    };
    for (const Case& c : cases) {
        std::array<char, 96> buffer;
        EXPECT_EQ(format_event_countdown(c.span, c.language, buffer), c.text);
    }
}

}  // namespace
}  // namespace manja::frontend::testing
