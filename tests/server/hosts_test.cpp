// Several ENet hosts on one port: the system spreads clients over them, and rooms, calls and
// the clock work across them as on one host.

#include "tests/server/loopback_fixture.hpp"

namespace manja::server {
namespace {

using net::RpcTarget;
using testing_support::LoopbackTest;
using testing_support::RawPeer;
namespace ev = net::protocol::event;
namespace rq = net::protocol::request;

class HostsTest : public LoopbackTest {
  protected:
    ServerConfig config() const override {
        ServerConfig c = loopback_config();
        c.hosts = 2;
        return c;
    }
};

TEST_F(HostsTest, ClientsSpreadOverTheHostsMeetAndHearEachOther) {
    // Sixteen clients from sixteen addresses: all on one host would be one chance in 30 000.
    constexpr int kPairs = 8;
    std::vector<RawPeer*> peers;
    for (int i = 0; i < 2 * kPairs; ++i) {
        peers.push_back(
            &add_raw(true, "P" + std::to_string(i), "127.0.7." + std::to_string(i + 1)));
    }
    for (int k = 0; k < kPairs; ++k) {
        const std::string room = "pair" + std::to_string(k);
        peers[2 * k]->send(rq::CreateRoom{room, {2, true, true, true, {}, {}}, {}});
        ASSERT_TRUE(until([&] { return !peers[2 * k]->of<ev::RoomJoined>().empty(); }));
        peers[2 * k + 1]->send(rq::JoinRoom{room, {}});
        ASSERT_TRUE(until([&] { return !peers[2 * k + 1]->of<ev::RoomJoined>().empty(); }));
        peers[2 * k + 1]->send(rq::Rpc{5, "SendEmoji_Other", RpcTarget::Others, {k}});
    }
    for (int k = 0; k < kPairs; ++k) {
        ASSERT_TRUE(until([&] { return !peers[2 * k]->of<ev::Rpc>().empty(); })) << k;
        EXPECT_EQ(peers[2 * k]->of<ev::Rpc>()[0].params[0], net::NetValue(k));
        EXPECT_EQ(peers[2 * k]->of<ev::Rpc>()[0].sender, 2);
    }
    ASSERT_TRUE(until([&] {
        const auto per_host = server->stats().peers_per_host;
        return per_host.size() == 2 && per_host[0] + per_host[1] == 2 * kPairs;
    }));
    const auto per_host = server->stats().peers_per_host;
    EXPECT_GT(per_host[0], 0u);
    EXPECT_GT(per_host[1], 0u);

    // The game's own client finds the server on the one port as before.
    auto& a = add_player("Asha");
    create(a, "4821");
    auto& b = add_player("Bilal");
    join(b, "4821");
    ASSERT_TRUE(until([&] { return a.saw("entered 2"); }));
}

class CrowdTest : public HostsTest {
  protected:
    ServerConfig config() const override {
        ServerConfig c = HostsTest::config();
        c.max_clients = 512;
        return c;
    }
};

TEST_F(CrowdTest, CrowdsComingAndGoingAllGetInWhileTheWalkedSlotsGrowAndShrink) {
    // Each host keeps only its slots in use and a few free ones within ENet's walks: a crowd
    // several times that size gets in, leaves, and the next gets in as well.
    constexpr std::size_t kCrowd = 300;
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < kCrowd; ++i) {
            add_raw(true, "P",
                    "127.0." + std::to_string(9 + i / 200) + "." + std::to_string(1 + i % 200));
        }
        ASSERT_TRUE(until([&] { return server->stats().sessions == kCrowd; })) << round;
        raw_peers.clear();
        ASSERT_TRUE(until([&] { return server->stats().sessions == 0; })) << round;
        settle(0.3);  // the walk that gives the slots back
    }
}

}  // namespace
}  // namespace manja::server
