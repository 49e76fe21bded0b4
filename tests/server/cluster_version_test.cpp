// Protocol versions on a server alone: a client of the version before the redirect still
// plays, one of an unknown version is told which versions are served.

#include <gtest/gtest.h>

#include "tests/server/loopback_fixture.hpp"

namespace manja::server::testing_support {
namespace {

using namespace net::protocol;

class ProtocolVersionTest : public LoopbackTest {
  protected:
    RawPeer& greet(std::uint32_t version, const std::string& nick) {
        RawPeer& r = add_raw(false);
        r.send(request::Hello{version, "manja", std::string(kGameVersion), nick});
        until([&] { return !r.of<event::Welcome>().empty() || !r.of<event::Refused>().empty(); });
        return r;
    }
};

TEST_F(ProtocolVersionTest, AVersionOneClientCreatesAndJoinsRoomsAsBefore) {
    RawPeer& host = greet(1, "Old Host");
    ASSERT_EQ(host.of<event::Welcome>().size(), 1u);
    host.send(request::CreateRoom{"Old Times", {3, true, true, true, {}, {}}, {}});
    ASSERT_TRUE(until([&] { return !host.of<event::RoomJoined>().empty(); }));

    RawPeer& guest = greet(1, "Old Guest");
    guest.send(request::JoinRoom{"Old Times", {}});
    ASSERT_TRUE(until([&] { return !guest.of<event::RoomJoined>().empty(); }));
    EXPECT_EQ(guest.of<event::RoomJoined>().front().room.players.size(), 2u);
    // And a client of this build meets them there.
    TestPlayer& now = add_player("New");
    ASSERT_TRUE(now.client.join_room("Old Times"));
    ASSERT_TRUE(until([&] { return now.client.in_room(); }));
}

TEST_F(ProtocolVersionTest, VersionsOutsideTheServedOnesAreRefusedWithTheReason) {
    for (const std::uint32_t version : {0u, kProtocolVersion + 1}) {
        RawPeer& r = greet(version, "Someone");
        ASSERT_EQ(r.of<event::Refused>().size(), 1u) << version;
        const auto refused = r.of<event::Refused>().front();
        EXPECT_EQ(refused.reason, RefuseReason::ProtocolVersion);
        EXPECT_EQ(refused.message, "protocol version " + std::to_string(version) +
                                       " is not served here; this server speaks versions 1 to " +
                                       std::to_string(kProtocolVersion));
    }
}

}  // namespace
}  // namespace manja::server::testing_support
