// Failed joins by name or code from one address: past a few, the address must wait before it
// names rooms again, so a private room's four-digit code cannot be found by trying them all.

#include "tests/server/loopback_fixture.hpp"

namespace manja::server {
namespace {

using testing_support::LoopbackTest;
using testing_support::TestPlayer;
namespace ev = net::protocol::event;
namespace rq = net::protocol::request;

constexpr const char* kHeldBack =
    "LimitExceeded: too many joins by room name or code failed from this address (3 in 30 s); "
    "rooms may be named again in 2 s";

class FailedJoinsTest : public LoopbackTest {
  protected:
    ServerConfig config() const override {
        ServerConfig c = loopback_config();
        c.limits.join_failures = 3;
        c.limits.join_failure_window = 30;
        c.limits.join_lockout = 1.5;
        return c;
    }

    // A private room of three places, as the game makes for a code.
    void private_room(TestPlayer& owner, const std::string& code) {
        net::RoomOptions o;
        o.max_players = 3;
        o.is_visible = false;
        ASSERT_TRUE(owner.client.create_room(code, o));
        ASSERT_TRUE(until([&] { return owner.client.in_room(); }));
    }

    // Joins `code` and returns the answer: "joined room" or the failure.
    std::string try_join(TestPlayer& p, const std::string& code) {
        p.take();
        EXPECT_TRUE(p.client.join_room(code));
        EXPECT_TRUE(until([&] { return p.saw("joined room") || p.saw_prefix("join failed"); }));
        for (const auto& e : p.events) {
            if (e == "joined room" || e.rfind("join failed", 0) == 0) return e;
        }
        return "";
    }
};

TEST_F(FailedJoinsTest, WrongCodesHoldBackEveryNamingFromTheAddressForAWhile) {
    TestPlayer& owner = add_player("Owner");
    private_room(owner, "4821");
    TestPlayer& prober = add_player("Prober");

    EXPECT_EQ(try_join(prober, "1000"), "join failed RoomNotFound: no room named \"1000\"");
    EXPECT_EQ(try_join(prober, "1001"), "join failed RoomNotFound: no room named \"1001\"");
    EXPECT_EQ(try_join(prober, "1002"), "join failed RoomNotFound: no room named \"1002\"");
    // The right code is refused too, and so is a creation, which would tell by "taken".
    EXPECT_EQ(try_join(prober, "4821"), std::string("join failed ") + kHeldBack);
    prober.take();
    ASSERT_TRUE(prober.client.create_room("4821", {}));
    ASSERT_TRUE(until([&] { return prober.saw_prefix("create failed"); }));
    EXPECT_EQ(prober.take(), (testing_support::Events{std::string("create failed ") + kHeldBack}));

    // A new connection from the same address gets no fresh count.
    TestPlayer& again = add_player("Prober again");
    EXPECT_EQ(try_join(again, "4821"), std::string("join failed ") + kHeldBack);

    // Another address is not held back, and a random join is never held back.
    auto& other = add_raw(true, "Elsewhere", "127.0.0.2");
    other.send(rq::JoinRoom{"4821", {}});
    ASSERT_TRUE(until([&] { return !other.of<ev::RoomJoined>().empty(); }));
    ASSERT_TRUE(again.client.join_random_room());
    ASSERT_TRUE(until([&] { return again.saw_prefix("random failed NoRoomAvailable"); }));

    // Once the wait is over, the right code gets in.
    settle(1.6);
    EXPECT_EQ(try_join(prober, "4821"), "joined room");
    EXPECT_GE(server->stats().join_throttled, 3u);
}

TEST_F(FailedJoinsTest, TakenNamesFullAndClosedRoomsCountAsFailedJoins) {
    TestPlayer& owner = add_player("Owner");
    private_room(owner, "4821");
    TestPlayer& full_owner = add_player("Full");
    create(full_owner, "Full", 1);
    TestPlayer& closed_owner = add_player("Closed");
    create(closed_owner, "Closed");
    closed_owner.client.set_room_open(false);
    settle();
    TestPlayer& prober = add_player("Prober");

    ASSERT_TRUE(prober.client.create_room("4821", {}));
    ASSERT_TRUE(until([&] { return prober.saw_prefix("create failed"); }));
    EXPECT_EQ(
        prober.take(),
        (testing_support::Events{"create failed RoomNameTaken: a room named \"4821\" exists"}));
    EXPECT_EQ(try_join(prober, "Full"), "join failed RoomFull: room \"Full\" is full (1 of 1)");
    EXPECT_EQ(try_join(prober, "Closed"), "join failed RoomClosed: room \"Closed\" is closed");
    EXPECT_EQ(try_join(prober, "4821"), std::string("join failed ") + kHeldBack);
}

}  // namespace
}  // namespace manja::server
