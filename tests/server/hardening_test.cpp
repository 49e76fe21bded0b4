// The attacks a hostile client can make on a real server on loopback, each bounded in count and
// time: floods of joins from a client that never acknowledges, buffers and room state grown
// without end, half-open handshakes, connection floods and reconnects after a kick. Each ends
// with the server alive, within its bounds, and two fresh clients meeting in a room at once.

#include <enet/enet.h>

#include "platform/net/enet_init.hpp"
#include "tests/server/loopback_fixture.hpp"

namespace manja::server {
namespace {

using net::RpcTarget;
using testing_support::LoopbackTest;
using testing_support::RawPeer;
using testing_support::TestPlayer;
namespace ev = net::protocol::event;
namespace rq = net::protocol::request;
using net::protocol::DisconnectCode;
using net::protocol::RefuseReason;

constexpr int kSceneView = 5;

// A connection that sends its connect and never answers again: a half-open handshake.
class HalfOpen {
  public:
    HalfOpen(std::uint16_t port, const std::string& source) {
        ENetAddress from{};
        enet_address_set_host_ip(&from, source.c_str());
        host_ = enet_host_create(&from, 1, net::protocol::kChannelCount, 0, 0);
        ENetAddress to{};
        enet_address_set_host_ip(&to, "127.0.0.1");
        to.port = port;
        if (host_ && enet_host_connect(host_, &to, net::protocol::kChannelCount, 0)) {
            enet_host_flush(host_);
        }
    }
    ~HalfOpen() {
        if (host_) enet_host_destroy(host_);
    }
    HalfOpen(const HalfOpen&) = delete;
    HalfOpen& operator=(const HalfOpen&) = delete;

  private:
    ENetHost* host_ = nullptr;
};

class HardeningTest : public LoopbackTest {
  protected:
    ServerConfig config() const override {
        ServerConfig c = loopback_config();
        Limits& l = c.limits;
        l.message_rate = 2000;
        l.message_burst = 2000;
        l.max_buffered_calls = 32;
        l.max_buffered_bytes = 12 * 1024;
        l.max_room_state_bytes = 6 * 1024;
        l.max_lobby_entry_bytes = 256;
        l.max_queued_bytes = 192 * 1024;
        l.replay_window_bytes = 8 * 1024;
        l.max_peers_per_address = 6;
        l.connects_per_address = 4;
        l.kick_cooldown = 0.5;
        l.handshake_timeout = 0.3;
        l.max_half_open = 16;
        l.max_malformed = 4;
        return c;
    }

    void SetUp() override {
        net::ensure_enet();
        LoopbackTest::SetUp();
    }

    // Two clients that have never been here connect; one creates a room, the other joins it,
    // and the creator sees it, all within a second.
    void fresh_clients_meet() {
        const std::string room = "fresh" + std::to_string(++fresh_);
        TestPlayer& x = add_player("Fresh" + std::to_string(fresh_) + "a");
        TestPlayer& y = add_player("Fresh" + std::to_string(fresh_) + "b");
        ASSERT_TRUE(x.client.create_room(room, {}));
        ASSERT_TRUE(until([&] { return x.client.in_room(); }, 1.0)) << "create " << room;
        ASSERT_TRUE(y.client.join_room(room));
        ASSERT_TRUE(
            until([&] { return y.client.in_room() && x.client.room()->players.size() == 2; }, 1.0))
            << "join " << room;
    }

    // A buffered call of about `bytes` bytes through the scene view.
    static void buffer_call(TestPlayer& p, int index, std::size_t bytes) {
        p.client.send_rpc(kSceneView, "PatchData", RpcTarget::AllBuffered,
                          std::vector<net::NetValue>{index, std::string(bytes, 'x')});
    }

    int fresh_ = 0;
};

TEST_F(HardeningTest, BufferedCallsAreKeptUpToTheirCountAndBytesAndTheRestIsRefusedAloud) {
    struct Case {
        const char* room;
        std::size_t call_bytes;
        int calls;
        std::string refusal;
    };
    const Case cases[] = {
        {"by-count", 1, 40,
         "the room keeps at most 32 buffered calls; call PatchData was sent but not kept"},
        {"by-bytes", 900, 20,
         "the room keeps at most 12288 bytes of buffered calls; call PatchData was sent but "
         "not kept"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.room);
        TestPlayer& a = add_player(std::string("Asha-") + k.room);
        create(a, k.room);
        a.take();
        for (int i = 0; i < k.calls; ++i) buffer_call(a, i, k.call_bytes);
        const std::string error = "error LimitExceeded: " + k.refusal;
        ASSERT_TRUE(until([&] { return a.saw(error); }));
        EXPECT_LE(server->stats().buffered_bytes, 2 * 12 * 1024u);
        a.client.disconnect();
    }
    fresh_clients_meet();
}

TEST_F(HardeningTest, ALateJoinerGetsEveryBufferedCallInOrderAsItsQueueDrains) {
    TestPlayer& a = add_player("Asha");
    create(a, "4821", 4);
    // More than the joiner is sent at once: the rest follows as it acknowledges.
    constexpr int kKept = 12;
    for (int i = 0; i < kKept; ++i) buffer_call(a, i, 900);
    settle(0.2);
    RawPeer& joiner = add_raw(true, "Late", "127.0.2.1");
    joiner.send(rq::JoinRoom{"4821", {}});
    // A call kept while the joiner catches up comes after the older ones; the joiner's own
    // does not come back to it.
    ASSERT_TRUE(until([&] { return !joiner.of<ev::RoomJoined>().empty(); }));
    joiner.send(rq::Rpc{kSceneView, "PatchData", RpcTarget::AllBuffered, {99, std::string()}});
    buffer_call(a, kKept, 10);
    ASSERT_TRUE(until([&] { return joiner.of<ev::Rpc>().size() == kKept + 1; }));
    const auto calls = joiner.of<ev::Rpc>();
    for (int i = 0; i <= kKept; ++i) {
        EXPECT_EQ(calls[i].params[0], net::NetValue(i));
        EXPECT_EQ(calls[i].sender, 1);
    }
    settle(0.1);
    EXPECT_EQ(joiner.of<ev::Rpc>().size(), kKept + 1u);
    fresh_clients_meet();
}

TEST_F(HardeningTest, AClientThatNeverAcknowledgesCannotGrowItsQueueAndIsSentAwayWithTheReason) {
    TestPlayer& a = add_player("Asha");
    create(a, "4821", 8);
    for (int i = 0; i < 12; ++i) buffer_call(a, i, 900);
    settle(0.2);
    // Serviced only at the end: until then it acknowledges nothing the server sends.
    RawPeer flood(server->port(), "127.0.2.2");
    ASSERT_TRUE(flood.connected());
    flood.send(rq::Hello{net::protocol::kProtocolVersion, "manja",
                         std::string(net::protocol::kGameVersion), "Flood"});
    // Joining over and over: each join sends the buffer only as far as the queue has room.
    constexpr int kJoins = 60;
    for (int i = 0; i < kJoins; ++i) {
        flood.send(rq::JoinRoom{"4821", {}});
        flood.send(rq::LeaveRoom{});
    }
    auto lefts = [&] {
        return std::count_if(a.events.begin(), a.events.end(),
                             [](const std::string& e) { return e.rfind("left ", 0) == 0; });
    };
    ASSERT_TRUE(until([&] { return lefts() == kJoins; }));
    EXPECT_LT(server->stats().queued_bytes, 48 * 1024u);

    // Calls it must hear fill its queue past the bound: it is sent away, and its queue freed.
    flood.send(rq::JoinRoom{"4821", {}});
    ASSERT_TRUE(until([&] { return a.saw("entered " + std::to_string(kJoins + 2)); }));
    for (int i = 0; i < 250; ++i) {
        a.client.send_rpc(kSceneView, "SendKhech_Dhil_Data", RpcTarget::Others,
                          std::vector<net::NetValue>{1.0f, std::string(900, 'x')});
    }
    ASSERT_TRUE(until([&] { return server->stats().overloaded == 1; }));
    ASSERT_TRUE(until([&] { return a.saw("left " + std::to_string(kJoins + 2)); }));
    EXPECT_LT(server->stats().queued_bytes, 48 * 1024u);
    ASSERT_TRUE(until([&] {
        flood.service();
        return flood.disconnected();
    }));
    EXPECT_EQ(flood.disconnect_data(), static_cast<std::uint32_t>(DisconnectCode::Overloaded));
    EXPECT_TRUE(a.client.in_room());
    fresh_clients_meet();
}

TEST_F(HardeningTest, RoomStateAndLobbyEntriesStayUnderTheirLimits) {
    TestPlayer& a = add_player("Asha");
    net::RoomOptions loud;
    loud.custom_properties = {{"banner", std::string(300, 'x')}};
    loud.lobby_properties = {"banner"};
    ASSERT_TRUE(a.client.create_room("loud", loud));
    ASSERT_TRUE(until([&] { return a.saw_prefix("create failed"); }));
    EXPECT_TRUE(a.saw(
        "create failed LimitExceeded: lobby-visible properties of 316 bytes; the limit is 256"));

    create(a, "big", 4);
    a.take();
    // Each write fits alone; together they would make the room too large to send a joiner.
    for (int i = 0; i < 8; ++i) {
        a.client.set_local_player_properties({{"note" + std::to_string(i), std::string(900, 'x')}});
    }
    ASSERT_TRUE(
        until([&] { return a.saw_prefix("error LimitExceeded: room \"big\" would hold"); }));
    RawPeer& heavy = add_raw(true, "Heavy", "127.0.2.3");
    heavy.send(rq::JoinRoom{"big", {{"a", std::string(1000, 'x')}, {"b", std::string(1000, 'x')}}});
    ASSERT_TRUE(until([&] { return !heavy.of<ev::OpFailed>().empty(); }));
    EXPECT_EQ(heavy.of<ev::OpFailed>()[0].code, net::ErrorCode::LimitExceeded);
    EXPECT_LE(server->stats().room_state_bytes, 6 * 1024u);

    // Still a room to join for a player who brings little.
    TestPlayer& b = add_player("Bilal");
    join(b, "big");
    fresh_clients_meet();
}

TEST_F(HardeningTest, HalfOpenHandshakesNeitherFillTheServerNorDisplaceAPlayer) {
    TestPlayer& a = add_player("Asha");
    create(a, "4821");
    std::vector<std::unique_ptr<HalfOpen>> flood;
    // Far more than the server keeps half-open, from many addresses and many from one.
    for (int i = 0; i < 60; ++i) {
        flood.push_back(
            std::make_unique<HalfOpen>(server->port(), "127.0.3." + std::to_string(1 + i % 30)));
    }
    for (int i = 0; i < 20; ++i) {
        flood.push_back(std::make_unique<HalfOpen>(server->port(), "127.0.4.1"));
    }
    settle(0.1);
    fresh_clients_meet();
    ASSERT_TRUE(until([&] { return server->stats().handshakes_timed_out > 0; }));
    const ServiceStats stats = server->stats();
    EXPECT_GT(stats.handshakes_dropped, 0u);  // the one address over its attempt rate
    EXPECT_GT(stats.handshakes_evicted, 0u);
    EXPECT_TRUE(a.client.in_room());
    EXPECT_FALSE(a.saw_prefix("disconnected"));
}

TEST_F(HardeningTest, AnAddressOverItsConnectionsOrJustSentAwayHearsWhy) {
    // Six connections from one address are served; the seventh is told why not.
    for (int i = 0; i < 6; ++i) add_raw(true, "Same" + std::to_string(i), "127.0.5.1");
    RawPeer& seventh = add_raw(false, "", "127.0.5.1");
    ASSERT_TRUE(until([&] { return seventh.disconnected(); }));
    ASSERT_EQ(seventh.of<ev::Refused>().size(), 1u);
    EXPECT_EQ(seventh.of<ev::Refused>()[0].reason, RefuseReason::TooManyFromAddress);
    EXPECT_EQ(seventh.of<ev::Refused>()[0].message,
              "too many connections from this address (the limit is 6)");

    // A client sent away for malformed messages may not come straight back.
    RawPeer& bad = add_raw(true, "Bad", "127.0.5.2");
    for (int i = 0; i < 4; ++i) bad.send_bytes(std::vector<std::uint8_t>{0xc1});
    ASSERT_TRUE(until([&] { return bad.disconnected(); }));
    ASSERT_EQ(bad.of<ev::Refused>().size(), 1u);
    EXPECT_EQ(bad.of<ev::Refused>()[0].message,
              "too many malformed messages (4); this address may connect again in 1 s");
    RawPeer& again = add_raw(false, "", "127.0.5.2");
    ASSERT_TRUE(until([&] { return again.disconnected(); }));
    ASSERT_EQ(again.of<ev::Refused>().size(), 1u);
    EXPECT_EQ(again.of<ev::Refused>()[0].reason, RefuseReason::CoolingDown);
    EXPECT_EQ(again.of<ev::Refused>()[0].message,
              "this address was sent away a moment ago; it may connect again in 1 s");
    settle(0.6);
    add_raw(true, "Back", "127.0.5.2");
    fresh_clients_meet();
}

class BudgetTest : public HardeningTest {
  protected:
    ServerConfig config() const override {
        ServerConfig c = HardeningTest::config();
        c.limits.memory_budget_bytes = 20 * 1024;
        return c;
    }
};

TEST_F(BudgetTest, PastTheMemoryBudgetNothingMoreIsKeptUntilMemoryIsFreed) {
    TestPlayer& a = add_player("Asha");
    TestPlayer& b = add_player("Bilal");
    create(a, "first");
    create(b, "second");
    a.take();
    b.take();
    // Two rooms, each under its own bound, together past the server's.
    for (int i = 0; i < 12; ++i) {
        buffer_call(a, i, 900);
        buffer_call(b, i, 900);
    }
    const std::string refusal =
        "error LimitExceeded: the server is at its memory budget; no more calls are kept; call "
        "PatchData was sent but not kept";
    ASSERT_TRUE(until([&] { return a.saw(refusal) || b.saw(refusal); }));
    const ServiceStats stats = server->stats();
    EXPECT_LE(stats.buffered_bytes + stats.room_state_bytes, 20 * 1024u);
    // The rooms go with their players, and with them what they held.
    a.client.disconnect();
    b.client.disconnect();
    ASSERT_TRUE(until([&] { return server->stats().buffered_bytes == 0; }));
    fresh_clients_meet();
}

}  // namespace
}  // namespace manja::server
