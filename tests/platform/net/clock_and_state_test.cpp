// The client's estimate of the server clock, the blending of remote objects' samples, and
// service addresses.

#include <gtest/gtest.h>

#include "platform/net/clock_estimator.hpp"
#include "platform/net/service_address.hpp"
#include "platform/net/state_interpolator.hpp"

namespace manja::net {
namespace {

TEST(ClockEstimatorTest, TheShortestRecentRoundTripGivesTheOffset) {
    ClockEstimator c;
    c.seed(5'000'000, 1'000'000);
    EXPECT_EQ(c.offset_us(), 4'000'000);
    // The server is 1 s ahead; the trips take 2 ms, 40 ms (delayed on the way back), 4 ms.
    c.add(10'000'000, 11'001'000, 10'002'000);
    c.add(10'100'000, 11'101'000, 10'140'000);
    c.add(10'200'000, 11'202'000, 10'204'000);
    EXPECT_EQ(c.offset_us(), 1'000'000);
    EXPECT_EQ(c.best_rtt_us(), 2'000);
    EXPECT_EQ(c.last_rtt_us(), 4'000);
    // The best sample ages out of the window.
    for (std::uint64_t i = 0; i < ClockEstimator::kWindow; ++i) {
        const std::uint64_t t = 20'000'000 + i * 100'000;
        c.add(t, t + 1'003'000, t + 6'000);
    }
    EXPECT_EQ(c.offset_us(), 1'000'000);
    EXPECT_EQ(c.best_rtt_us(), 6'000);
}

TEST(StateInterpolatorTest, BlendsBetweenSamplesAndCarriesOnBrieflyPastTheLast) {
    StateInterpolator s;
    s.set_send_interval(1.0);
    const Quat turned = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));
    s.add(7, 10.0, {Vec3(0), Quat(1, 0, 0, 0)});
    s.add(7, 11.0, {Vec3(10, 0, 0), turned});
    s.add(7, 10.5, {Vec3(99), Quat(1, 0, 0, 0)});  // late: dropped
    EXPECT_EQ(s.pose_at(7, 9.0)->position, Vec3(0));
    EXPECT_FLOAT_EQ(s.pose_at(7, 10.25)->position.x, 2.5f);
    const float angle = glm::degrees(glm::angle(s.pose_at(7, 10.5)->rotation));
    EXPECT_NEAR(angle, 45.0f, 0.01f);
    // Past the last sample the motion carries on for one send interval, then holds.
    EXPECT_EQ(s.pose_at(7, 30.0)->position, Vec3(20, 0, 0));
    EXPECT_FALSE(s.pose_at(8, 10.0));
    // Only the newest samples are kept.
    for (int i = 0; i < 20; ++i) s.add(7, 12.0 + i, {Vec3(static_cast<float>(i)), turned});
    EXPECT_EQ(s.pose_at(7, 0.0)->position, Vec3(12));
}

TEST(StateInterpolatorTest, AMoveAfterAPauseStartsOneSendIntervalBeforeItsFirstSample) {
    StateInterpolator s;
    s.set_send_interval(0.1);
    s.add(3, 5.0, {Vec3(0), Quat(1, 0, 0, 0)});
    // Still for two seconds (a refresh at 6 s), then moving again.
    s.add(3, 6.0, {Vec3(0), Quat(1, 0, 0, 0)});
    s.add(3, 7.0, {Vec3(4, 0, 0), Quat(1, 0, 0, 0)});
    s.add(3, 7.1, {Vec3(5, 0, 0), Quat(1, 0, 0, 0)});
    EXPECT_EQ(s.pose_at(3, 6.5)->position, Vec3(0));
    EXPECT_EQ(s.pose_at(3, 6.9)->position, Vec3(0));
    EXPECT_NEAR(s.pose_at(3, 6.95)->position.x, 2.0f, 1e-3f);
    EXPECT_NEAR(s.pose_at(3, 7.05)->position.x, 4.5f, 1e-3f);
    // Samples at the send rate are blended as they come.
    s.add(3, 7.2, {Vec3(7, 0, 0), Quat(1, 0, 0, 0)});
    EXPECT_NEAR(s.pose_at(3, 7.15)->position.x, 6.0f, 1e-3f);
}

TEST(StateInterpolatorTest, ALostSampleIsBridgedByTheLastMotion) {
    StateInterpolator s;
    s.set_send_interval(0.1);
    for (int i = 0; i <= 3; ++i) s.add(4, 1.0 + 0.1 * i, {Vec3(float(i), 0, 0), Quat(1, 0, 0, 0)});
    // The sample of 1.4 s is lost: the kite keeps its pace instead of stopping.
    EXPECT_NEAR(s.pose_at(4, 1.35)->position.x, 3.5f, 1e-3f);
    EXPECT_NEAR(s.pose_at(4, 1.4)->position.x, 4.0f, 1e-3f);
    EXPECT_NEAR(s.pose_at(4, 2.0)->position.x, 4.0f, 1e-3f);
    // The next sample takes over where it belongs.
    s.add(4, 1.5, {Vec3(5, 0, 0), Quat(1, 0, 0, 0)});
    EXPECT_NEAR(s.pose_at(4, 1.45)->position.x, 4.5f, 1e-3f);
    // A turning object keeps turning too.
    const Quat step = glm::angleAxis(glm::radians(10.0f), Vec3(0, 1, 0));
    s.add(5, 1.0, {Vec3(0), Quat(1, 0, 0, 0)});
    s.add(5, 1.1, {Vec3(0), step});
    EXPECT_NEAR(glm::degrees(glm::angle(s.pose_at(5, 1.15)->rotation)), 15.0f, 0.05f);
}

TEST(ServiceAddressTest, ParsesHostAndPortForms) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        std::uint16_t port;
    };
    const Case cases[] = {
        {"127.0.0.1:7777", true, "127.0.0.1", 7777},
        {"game.example:80", true, "game.example", 80},
        {"localhost", true, "localhost", 7350},
        {"[::1]:9000", true, "::1", 9000},
        {"[::1]", true, "::1", 7350},
        {"::1", false, "", 0},
        {"host:", false, "", 0},
        {":7777", false, "", 0},
        {"host:0", false, "", 0},
        {"host:70000", false, "", 0},
        {"host:12x", false, "", 0},
        {"", false, "", 0},
    };
    for (const Case& k : cases) {
        const auto a = parse_service_address(k.text);
        ASSERT_EQ(a.has_value(), k.ok) << k.text;
        if (!a) continue;
        EXPECT_EQ(a->host, k.host);
        EXPECT_EQ(a->port, k.port);
    }
    EXPECT_EQ(parse_service_address("[::1]:9000")->text(), "[::1]:9000");
}

}  // namespace
}  // namespace manja::net
