// The online match's clock on one client of a room: the count from the master's start time,
// its texts, its one game over, and who may start it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/countdown_timer.hpp"
#include "match/server_time_value.hpp"
#include "match/time_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/net/network_view.hpp"
#include "platform/net/offline_net_client.hpp"
#include "platform/ui/text.hpp"

namespace manja::match {
namespace {

using net::NetValue;
using net::OfflineNetClient;

TEST(ServerTimeValueTest, TheStartTimeTravelsWithEveryDigitAndBadValuesAreRefused) {
    // Five hours into the server's life a float of the clock is off by whole milliseconds.
    const double five_hours = 18000.0015;
    ASSERT_NE(static_cast<double>(static_cast<float>(five_hours)), five_hours);
    for (double t : {0.0, 1.5, five_hours, 100000.001, 1e9 + 0.000123}) {
        EXPECT_EQ(server_time_from(server_time_text(t)), t) << t;
    }
    // An older peer's float is still understood.
    EXPECT_EQ(server_time_from(NetValue{2.5f}), 2.5);
    const NetValue refused[] = {NetValue{std::string("12x")},
                                NetValue{std::string("")},
                                NetValue{std::string("nan")},
                                NetValue{std::string("-3")},
                                NetValue{std::string("inf")},
                                NetValue{7},
                                NetValue{true}};
    for (const NetValue& v : refused) {
        EXPECT_EQ(server_time_from(v), std::nullopt) << net::describe(v);
    }
}

class OnlineClockTest : public testing::Test {
  protected:
    OnlineClockTest() {
        log::silence(true);
        world.services().provide<net::NetClient>(&client);
        client.connect("1", "Asha");
        client.service();
        net::RoomOptions options;
        options.max_players = 2;
        options.custom_properties = {{"currentRoomTime", 2}};
        client.create_room("4821", options);
        client.service();
    }
    ~OnlineClockTest() override {
        CountdownTimer::countdownGameOver.clear();
        CountdownTimer::OnCountdownTimerHasExpired.clear();
    }

    CountdownTimer& make_clock() {
        GameObject& o = world.create("Player_Spawner");
        o.add_component<net::NetworkView>(1);
        auto& t = o.add_component<CountdownTimer>();
        t.Text = &world.create("Timer_TXT").add_component<ui::Text>();
        frame();
        return t;
    }
    // One frame at `seconds` on the server clock.
    void frame_at(double seconds) {
        now = seconds - OfflineNetClient::kClockStart;
        frame();
    }
    void frame() {
        client.service();
        world.step_frame(1.0 / 60.0);
    }

    double now = 0;
    World world;
    OfflineNetClient client{world, [this] { return now; }};
};

TEST_F(OnlineClockTest, TwoMinutesFromTheMastersStartShowTheTimeLeftAndEndOnce) {
    CountdownTimer& clock = make_clock();
    int game_overs = 0;
    CountdownTimer::countdownGameOver.subscribe([&] { ++game_overs; });

    // Late in a long server life, where a float would have lost the start's milliseconds.
    const double start = OfflineNetClient::kClockStart + 18000.0015;
    frame_at(start);
    clock.StartTimer();
    EXPECT_TRUE(clock.isTimerRunning);
    EXPECT_EQ(clock.Countdown, 120);
    ASSERT_TRUE(clock.isTimeAssign);  // the master's own start, sent to all, arrives at once
    EXPECT_EQ(clock.startTime, start);
    // The room keeps the start for anyone who comes in later.
    client.service();
    EXPECT_EQ(server_time_from(*client.room()->properties.find("StartTime")), start);

    const struct {
        double at;
        const char* shows;
    } steps[] = {
        {0, " 02:00"},     {0.5, " 02:00"},      {55, " 01:05"},
        {119.2, " 00:01"}, {119.9985, " 00:01"}, {120, ""},
    };
    for (const auto& s : steps) {
        frame_at(start + s.at);
        EXPECT_EQ(clock.Text->text(), s.shows) << s.at;
    }
    EXPECT_TRUE(clock.gameIsOver);
    EXPECT_FALSE(clock.isTimeAssign);
    for (int i = 0; i < 30; ++i) frame_at(start + 121 + i);
    EXPECT_EQ(game_overs, 1);
    // A start that comes after the end does not open a decided match again.
    clock.SendStartTime(start + 200);
    frame_at(start + 210);
    EXPECT_EQ(game_overs, 1);
    EXPECT_EQ(clock.Text->text(), "");
}

TEST_F(OnlineClockTest, WithoutAStartFromTheMasterTheClockNeverEnds) {
    CountdownTimer& clock = make_clock();
    int game_overs = 0;
    CountdownTimer::countdownGameOver.subscribe([&] { ++game_overs; });
    const double t = OfflineNetClient::kClockStart + 10;
    frame_at(t);
    // A start sent by a player who is not the master is not heard.
    clock.View->receive_rpc("SendStartTime", net::PlayerRef{7},
                            std::vector<NetValue>{server_time_text(t)});
    // Nor one that is not a time, from the master.
    clock.View->receive_rpc("SendStartTime", client.local_player().ref(),
                            std::vector<NetValue>{std::string("soon")});
    EXPECT_FALSE(clock.isTimeAssign);
    clock.isTimerRunning = true;
    for (double s : {0.0, 60.0, 500.0}) {
        frame_at(t + s);
        EXPECT_EQ(clock.Text->text(), "") << s;
    }
    EXPECT_EQ(game_overs, 0);
}

TEST_F(OnlineClockTest, AClockThatComesUpAfterTheStartTakesItFromTheRoomAndEnds) {
    const double start = OfflineNetClient::kClockStart + 40;
    client.set_room_properties({{"StartTime", server_time_text(start)}});
    client.service();
    frame_at(start + 100);
    CountdownTimer& clock = make_clock();
    EXPECT_TRUE(clock.isTimeAssign);
    EXPECT_EQ(clock.startTime, start);
    clock.isTimerRunning = true;
    clock.Countdown = 120;
    frame_at(start + 101);
    EXPECT_EQ(clock.Text->text(), " 00:19");
    frame_at(start + 120.5);
    EXPECT_TRUE(clock.gameIsOver);
}

TEST_F(OnlineClockTest, TheMasterStampsTheRoomClockWithEveryDigit) {
    frame_at(OfflineNetClient::kClockStart + 18000.0015);
    auto& stamp = world.create("Time_Manager").add_component<TimeManager>();
    client.service();
    EXPECT_EQ(stamp.RoundDuration, 2);
    EXPECT_EQ(stamp.m_Refrence, OfflineNetClient::kClockStart + 18000.0015);
    EXPECT_EQ(server_time_from(*client.room()->properties.find("RoomTime")), stamp.m_Refrence);
}

}  // namespace
}  // namespace manja::match
