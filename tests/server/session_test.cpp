// Connections on a real server: who is let in, the session token, the shared clock, limits
// answered with a clear error, malformed input survived, and a clean shutdown.

#include <cmath>
#include <random>

#include "tests/server/loopback_fixture.hpp"

namespace manja::server {
namespace {

using testing_support::Events;
using testing_support::LoopbackTest;
using testing_support::RawPeer;
using testing_support::TestPlayer;
namespace ev = net::protocol::event;
namespace rq = net::protocol::request;
using net::protocol::Bytes;

class SessionTest : public LoopbackTest {};

TEST_F(SessionTest, AMismatchedVersionOrApplicationIsRefusedWithItsReason) {
    struct Case {
        std::string app_id;
        std::string version;
        std::string reason;
    };
    const Case cases[] = {
        {"manja", "0.0.9",
         "application version \"0.0.9\" is not served here (this server serves 0.1.0)"},
        {"other-game", "0.1.0", "application \"other-game\" is not served here"},
    };
    for (const Case& k : cases) {
        net::EnetClientSettings s = TestPlayer::settings(server->address());
        s.app_id = k.app_id;
        players.push_back(std::make_unique<TestPlayer>(s));
        TestPlayer& p = *players.back();
        ASSERT_TRUE(p.client.connect(k.version, "Asha"));
        ASSERT_TRUE(until([&] { return !p.events.empty(); }));
        EXPECT_EQ(p.take(), (Events{"disconnected ConnectionRefused"}));
        EXPECT_EQ(p.client.last_error(), k.reason);
        EXPECT_FALSE(p.client.connected());
        EXPECT_TRUE(p.client.session_token().empty());
    }
    // A raw peer of another protocol version hears why too.
    RawPeer& raw = add_raw(false);
    raw.send(rq::Hello{99, "manja", "0.1.0", "Old"});
    ASSERT_TRUE(until([&] { return raw.disconnected(); }));
    ASSERT_EQ(raw.of<ev::Refused>().size(), 1u);
    EXPECT_EQ(raw.of<ev::Refused>()[0].reason, net::protocol::RefuseReason::ProtocolVersion);
}

TEST_F(SessionTest, EachConnectionGetsItsOwnSessionToken) {
    TestPlayer& a = add_player("Asha");
    TestPlayer& b = add_player("Bilal");
    EXPECT_EQ(a.client.session_token().size(), 32u);
    EXPECT_NE(a.client.session_token(), b.client.session_token());
}

TEST_F(SessionTest, EveryClientReadsTheSameServerTime) {
    TestPlayer& a = add_player("Asha");
    TestPlayer& b = add_player("Bilal");
    // The first pings go out in quick succession after the welcome.
    settle(0.3);
    const double ta = a.client.server_time();
    const double tb = b.client.server_time();
    EXPECT_NEAR(ta, tb, 0.005);
    EXPECT_GT(ta, 100000.0);
    EXPECT_LT(a.client.round_trip_ms(), 50);
    // The two forms of the clock agree.
    const double ms = static_cast<double>(static_cast<std::uint32_t>(a.client.server_timestamp()));
    EXPECT_NEAR(std::fmod(a.client.server_time() * 1000.0, 4294967296.0), ms, 5.0);
}

TEST_F(SessionTest, MessagesBeforeHelloAreRefused) {
    RawPeer& raw = add_raw(false);
    raw.send(rq::JoinLobby{});
    ASSERT_TRUE(until([&] { return raw.disconnected(); }));
    ASSERT_EQ(raw.of<ev::Refused>().size(), 1u);
    EXPECT_EQ(raw.of<ev::Refused>()[0].message, "the first message must be Hello");
}

// A small corpus of what a broken or hostile client might send.
std::vector<Bytes> malformed_corpus() {
    using net::protocol::encoded;
    std::vector<Bytes> corpus = {
        {},                                          // nothing
        {0xc1},                                      // a byte MessagePack never uses
        {0x90},                                      // an empty array: no kind
        {0x91, 0x7f},                                // an unknown kind
        {0xdd, 0xff, 0xff, 0xff, 0xff, 0x0d},        // an array claiming four billion elements
        {0x92, 0x03, 0xdb, 0x7f, 0xff, 0xff, 0xff},  // a string claiming two gigabytes
        {0x92, 0x03, 0xa2, 0xc3, 0x28},              // text that is not UTF-8
        {0x92, 0x02, 0xcb, 0x7f, 0xf8, 0, 0, 0, 0, 0, 0},  // a NaN where a time belongs
    };
    // Nested arrays as deep as the bytes allow.
    corpus.push_back(Bytes(4000, 0x91));
    // Every cut of a valid call, and the call with a trailing byte.
    const Bytes call = encoded(rq::Rpc{5, "PatchData", net::RpcTarget::AllBuffered, {1, 2.5f}});
    for (std::size_t n = 1; n < call.size(); ++n)
        corpus.emplace_back(call.begin(), call.begin() + n);
    Bytes longer = call;
    longer.push_back(0);
    corpus.push_back(longer);
    // Random flips of a valid room creation.
    std::mt19937 rng(7);
    const Bytes create = encoded(rq::CreateRoom{"x", {}, {{"Avtar", 3}}});
    for (int i = 0; i < 40; ++i) {
        Bytes b = create;
        b[rng() % b.size()] ^= static_cast<std::uint8_t>(1 + rng() % 255);
        corpus.push_back(b);
    }
    return corpus;
}

TEST_F(SessionTest, MalformedMessagesLeaveTheServerAndItsRoomsServing) {
    TestPlayer& a = add_player("Asha");
    create(a, "4821");
    const auto corpus = malformed_corpus();
    std::size_t sent = 0;
    // Each hostile peer is sent away after a number of malformed messages; more come.
    // Each from an address of its own: an address sent away waits before it may return.
    for (int peer = 0; sent < corpus.size(); ++peer) {
        RawPeer& raw = add_raw(true, "Raw", "127.0.1." + std::to_string(peer + 1));
        for (int n = 0; n < 20 && sent < corpus.size(); ++n) raw.send_bytes(corpus[sent++]);
        // Messages are handled in order: the answer to a ping means the batch is done.
        raw.send(rq::Ping{1});
        ASSERT_TRUE(until([&] { return raw.disconnected() || !raw.of<ev::Pong>().empty(); }));
    }
    // The room and the server go on.
    TestPlayer& b = add_player("Bilal");
    join(b, "4821");
    ASSERT_TRUE(until([&] { return a.saw("entered 2"); }));
    EXPECT_TRUE(until([&] { return server->stats().malformed >= 16; }));
}

TEST_F(SessionTest, TheServerShutsDownCleanly) {
    TestPlayer& a = add_player("Asha");
    create(a, "4821");
    a.take();
    server.reset();
    ASSERT_TRUE(until([&] { return a.saw("disconnected ConnectionLost"); }));
    EXPECT_EQ(a.take(), (Events{"left room", "disconnected ConnectionLost"}));
    EXPECT_EQ(a.client.last_error(), "the server is shutting down");
}

// A server with small limits, to show each one answered.
class LimitsTest : public LoopbackTest {
  protected:
    ServerConfig config() const override {
        ServerConfig c = loopback_config();
        c.limits.max_params = 2;
        c.limits.max_properties = 6;
        c.limits.max_rooms_per_client = 1;
        c.limits.message_rate = 50;
        c.limits.message_burst = 30;
        return c;
    }
};

TEST_F(LimitsTest, AClientOverALimitGetsAClearErrorAndTheRoomGoesOn) {
    TestPlayer& a = add_player("Asha");
    create(a, "4821");
    RawPeer& raw = add_raw();
    raw.send(rq::JoinRoom{"4821", {}});
    ASSERT_TRUE(until([&] { return !raw.of<ev::RoomJoined>().empty(); }));
    raw.received.clear();

    raw.send(rq::Rpc{5, "PauseGame", net::RpcTarget::Others, {1, 2, 3}});
    raw.send(rq::SetPlayerProps{
        2, {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}, {"f", 6}, {"g", 7}}});
    // A room it created lives on with another player in it: that is its one room.
    raw.send(rq::LeaveRoom{});
    raw.send(rq::CreateRoom{"first", {}, {}});
    RawPeer& other = add_raw(true, "Other");
    ASSERT_TRUE(until([&] { return raw.of<ev::RoomJoined>().size() == 1; }));
    other.send(rq::JoinRoom{"first", {}});
    ASSERT_TRUE(until([&] { return !other.of<ev::RoomJoined>().empty(); }));
    raw.send(rq::LeaveRoom{});
    raw.send(rq::CreateRoom{"second", {}, {}});
    ASSERT_TRUE(until([&] { return raw.of<ev::OpFailed>().size() == 1; }));
    const auto errors = raw.of<ev::Error>();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].code, net::ErrorCode::LimitExceeded);
    EXPECT_EQ(errors[0].message, "call PauseGame has 3 parameters; the limit is 2");
    EXPECT_EQ(errors[1].message, "7 properties in one write; the limit is 6");
    EXPECT_EQ(raw.of<ev::OpFailed>()[0].message,
              "a player may have created at most 1 rooms that still exist");

    // Flooding is cut down to the rate, with one notice a second.
    raw.received.clear();
    for (int i = 0; i < 100; ++i) raw.send(rq::Ping{static_cast<std::uint64_t>(i)});
    ASSERT_TRUE(until([&] { return !raw.of<ev::Error>().empty(); }));
    settle(0.1);
    EXPECT_LT(raw.of<ev::Pong>().size(), 60u);
    ASSERT_EQ(raw.of<ev::Error>().size(), 1u);
    EXPECT_EQ(raw.of<ev::Error>()[0].message,
              "too many messages: the limit is 50 a second; messages are dropped");

    // The honest client checks the announced limits before sending.
    a.client.find_view(5);
    a.client.send_rpc(5, "PauseGame", net::RpcTarget::Others, std::vector<net::NetValue>{1, 2, 3});
    EXPECT_TRUE(
        a.saw("error LimitExceeded: rpc PauseGame not sent: 3 parameters; the service "
              "takes at most 2"));
    EXPECT_TRUE(a.client.in_room());
    EXPECT_FALSE(raw.disconnected());
}

}  // namespace
}  // namespace manja::server
