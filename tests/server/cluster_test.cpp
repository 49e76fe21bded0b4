// Two servers and one Redis on loopback: the lobby lists the rooms of both, a join by name,
// by code or at random reaches the room wherever it is, and a server that stops (cleanly or
// not) leaves the list.

#include <gtest/gtest.h>

#include "server/cluster/redis_link.hpp"
#include "tests/server/cluster_redis.hpp"
#include "tests/server/loopback_fixture.hpp"

namespace manja::server::testing_support {
namespace {

using namespace net::protocol;

class ClusterTest : public LoopbackTest {
  protected:
    // Redis at the start, or only when the test starts it.
    virtual bool redis_first() const { return true; }

    ServerConfig cluster_config() const {
        ServerConfig c = loopback_config();
        c.redis_url = "redis://127.0.0.1:" + std::to_string(redis_port);
        c.cluster_timeout = 1.0;  // a beat every 0.2 s
        return c;
    }
    ServerConfig config() const override { return cluster_config(); }

    void SetUp() override {
        redis_port = RedisProcess::free_port();
        if (redis_first()) {
            start_redis();
            if (!redis->running()) GTEST_SKIP() << "redis-server is not installed";
        }
        LoopbackTest::SetUp();
        std::string error;
        other = EmbeddedServer::start(cluster_config(), error);
        ASSERT_TRUE(other) << error;
    }
    void TearDown() override {
        players.clear();
        other.reset();
        server.reset();
        redis.reset();
    }

    void start_redis() { redis = std::make_unique<RedisProcess>(redis_port); }

    TestPlayer& add_on(EmbeddedServer& at, const std::string& nick) {
        players.push_back(std::make_unique<TestPlayer>(at.address()));
        TestPlayer& p = *players.back();
        EXPECT_TRUE(p.client.connect(std::string(kGameVersion), nick));
        EXPECT_TRUE(until([&] { return p.client.connected(); })) << nick << " not connected";
        p.take();
        return p;
    }
    TestPlayer& in_lobby_on(EmbeddedServer& at, const std::string& nick) {
        TestPlayer& p = add_on(at, nick);
        EXPECT_TRUE(p.client.join_lobby());
        EXPECT_TRUE(until([&] { return p.client.in_lobby(); }));
        return p;
    }

    // The room as the player's lobby last heard of it, or null when it is not listed.
    static const net::RoomInfo* listed(const TestPlayer& p, const std::string& name) {
        for (auto it = p.room_lists.rbegin(); it != p.room_lists.rend(); ++it) {
            if (it->name == name) return it->removed ? nullptr : &*it;
        }
        return nullptr;
    }

    void plant(const std::string& id, const std::string& address,
               const std::vector<RoomListEntry>& rooms, int expiry_ms) {
        EXPECT_EQ(plant_server(redis_port, id, address, rooms, expiry_ms), "");
    }
    bool redis_knows(const std::string& id) {
        cluster::RedisLink link;
        std::string error;
        std::vector<cluster::RedisReply> replies;
        const std::vector<cluster::RedisCommand> ask = {{"SISMEMBER", "manja:manja:servers", id}};
        return link.connect(loopback_redis(redis_port), 1.0, error) &&
               link.run(ask, replies, error) && replies[0].integer == 1;
    }

    static RoomListEntry open_room(const std::string& name) {
        return RoomListEntry{name, 1, 2, true, true, false, {{"currentRoomTime", 2}}};
    }

    std::uint16_t redis_port = 0;
    std::unique_ptr<RedisProcess> redis;
    std::unique_ptr<EmbeddedServer> other;
};

TEST_F(ClusterTest, ARoomOfOneServerIsListedAndJoinedByNameThroughTheOther) {
    TestPlayer& host = add_player("Asha");
    TestPlayer& guest = in_lobby_on(*other, "Bilal");
    create(host, "Sky Kings");
    ASSERT_TRUE(until([&] { return listed(guest, "Sky Kings"); }));
    const net::RoomInfo& entry = *listed(guest, "Sky Kings");
    EXPECT_EQ(entry.player_count, 1);
    EXPECT_EQ(entry.max_players, 2);
    EXPECT_EQ(entry.properties.get_int("currentRoomTime"), 2);
    EXPECT_EQ(entry.properties.get_int("MaxPingKey"), 500);

    guest.take();
    ASSERT_NO_FATAL_FAILURE(join(guest, "Sky Kings"));
    EXPECT_EQ(guest.client.room()->name, "Sky Kings");
    EXPECT_EQ(guest.client.room()->players.size(), 2u);
    EXPECT_TRUE(until([&] { return host.saw("entered 2"); }));
    // The game saw one join: no second connection, no disconnection.
    EXPECT_EQ(guest.take(), (Events{"joined room"}));
    EXPECT_TRUE(
        until([&] { return server->stats().sessions == 2 && other->stats().sessions == 0; }));
    const ServiceStats figures = other->stats();
    EXPECT_TRUE(figures.redis_up);
    EXPECT_EQ(figures.redirects, 1u);
    EXPECT_EQ(figures.cluster_servers, 1u);
}

TEST_F(ClusterTest, APrivateRoomIsJoinedByItsCodeFromTheOtherServerTheMomentItIsMade) {
    TestPlayer& host = add_player("Asha");
    TestPlayer& watcher = in_lobby_on(*other, "Chen");
    TestPlayer& guest = add_on(*other, "Bilal");
    create(host, "4821", 2, /*visible=*/false);
    ASSERT_NO_FATAL_FAILURE(join(guest, "4821"));
    EXPECT_EQ(guest.client.room()->players.size(), 2u);
    // Hidden rooms are found by code but never listed.
    settle(0.5);
    EXPECT_EQ(listed(watcher, "4821"), nullptr);
}

TEST_F(ClusterTest, ACodeThatNoServerHoldsFailsAsItDoesOnOneServer) {
    TestPlayer& guest = add_on(*other, "Bilal");
    ASSERT_TRUE(guest.client.join_room("9999"));
    ASSERT_TRUE(until([&] { return guest.saw_prefix("join failed"); }));
    EXPECT_TRUE(guest.saw("join failed RoomNotFound: no room named \"9999\""));
    EXPECT_EQ(guest.client.state(), net::ClientState::ConnectedToMaster);
}

TEST_F(ClusterTest, ARandomJoinWithNoRoomHereTakesAnOpenRoomOfTheOtherServer) {
    TestPlayer& host = add_player("Asha");
    TestPlayer& guest = in_lobby_on(*other, "Bilal");
    create(host, "Open Skies");
    ASSERT_TRUE(until([&] { return listed(guest, "Open Skies"); }));
    ASSERT_TRUE(guest.client.join_random_room());
    ASSERT_TRUE(until([&] { return guest.client.in_room(); }));
    EXPECT_EQ(guest.client.room()->name, "Open Skies");
}

TEST_F(ClusterTest, ANameTakenOnTheOtherServerCannotBeTakenAgain) {
    TestPlayer& host = add_player("Asha");
    TestPlayer& rival = in_lobby_on(*other, "Bilal");
    create(host, "Sky Kings");
    ASSERT_TRUE(until([&] { return listed(rival, "Sky Kings"); }));
    ASSERT_TRUE(rival.client.leave_lobby());
    ASSERT_TRUE(until([&] { return rival.client.state() == net::ClientState::ConnectedToMaster; }));
    ASSERT_TRUE(rival.client.create_room("Sky Kings", {}));
    ASSERT_TRUE(until([&] { return rival.saw_prefix("create failed"); }));
    EXPECT_TRUE(rival.saw("create failed RoomNameTaken: a room named \"Sky Kings\" exists"));
}

TEST_F(ClusterTest, AServerThatStopsLeavesTheOtherServersList) {
    TestPlayer& host = add_on(*other, "Asha");
    TestPlayer& watcher = in_lobby_on(*server, "Bilal");
    create(host, "Short Lived");
    ASSERT_TRUE(until([&] { return listed(watcher, "Short Lived"); }));
    other.reset();
    EXPECT_TRUE(until([&] { return !listed(watcher, "Short Lived"); }, 5.0));
}

TEST_F(ClusterTest, AServerThatStopsBeatingLeavesTheListAfterTheTimeout) {
    TestPlayer& watcher = in_lobby_on(*server, "Bilal");
    plant("silent", "127.0.0.1:7000", {open_room("Ghost Room")}, 800);
    ASSERT_TRUE(until([&] { return listed(watcher, "Ghost Room"); }));
    EXPECT_TRUE(until([&] { return !listed(watcher, "Ghost Room"); }, 5.0));
    EXPECT_TRUE(until([&] { return !redis_knows("silent"); }, 2.0));
}

TEST_F(ClusterTest, ARunOfAServerThatEndedWithoutLeavingIsClearedByItsNextRun) {
    TestPlayer& watcher = in_lobby_on(*other, "Bilal");
    plant("earlier", other->address(), {open_room("Phantom")}, 60000);
    EXPECT_TRUE(until([&] { return !redis_knows("earlier"); }, 5.0));
    EXPECT_EQ(listed(watcher, "Phantom"), nullptr);
}

TEST_F(ClusterTest, AJoinSentToAServerThatIsGoneFailsWithTheGamesTextsAndTheClientIsBackHome) {
    const std::uint16_t nobody = RedisProcess::free_port();
    plant("gone", "127.0.0.1:" + std::to_string(nobody), {open_room("Lost Room")}, 60000);
    TestPlayer& guest = in_lobby_on(*server, "Bilal");
    ASSERT_TRUE(until([&] { return listed(guest, "Lost Room"); }));
    guest.take();
    ASSERT_TRUE(guest.client.join_room("Lost Room"));
    ASSERT_TRUE(until([&] { return guest.saw_prefix("join failed"); }, 15.0));
    EXPECT_TRUE(guest.saw_prefix(
        "join failed RoomNotFound: the server holding room \"Lost Room\" (127.0.0.1:" +
        std::to_string(nobody) + ") cannot be reached"));
    EXPECT_FALSE(guest.saw_prefix("disconnected"));
    EXPECT_FALSE(guest.saw("connected"));
    // Back on its own server, ready for the next step of the game.
    EXPECT_EQ(guest.client.state(), net::ClientState::ConnectedToMaster);
    create(guest, "Second Try");
}

TEST_F(ClusterTest, AClientOfVersionOneIsToldWhyItCannotFollowARoomElsewhere) {
    TestPlayer& host = add_on(*other, "Asha");
    TestPlayer& watcher = in_lobby_on(*server, "Chen");
    create(host, "Sky Kings");
    ASSERT_TRUE(until([&] { return listed(watcher, "Sky Kings"); }));
    RawPeer& old = *raw_peers.emplace_back(std::make_unique<RawPeer>(server->port()));
    old.send(request::Hello{1, "manja", std::string(kGameVersion), "Old"});
    ASSERT_TRUE(until([&] { return !old.of<event::Welcome>().empty(); }));
    old.send(request::JoinRoom{"Sky Kings", {}});
    ASSERT_TRUE(until([&] { return !old.of<event::OpFailed>().empty(); }));
    const auto failed = old.of<event::OpFailed>().front();
    EXPECT_EQ(failed.code, net::ErrorCode::RoomNotFound);
    EXPECT_NE(failed.message.find("update the game"), std::string::npos) << failed.message;
    EXPECT_TRUE(old.of<event::Redirect>().empty());
}

class ClusterRedisLateTest : public ClusterTest {
  protected:
    bool redis_first() const override { return false; }
};

TEST_F(ClusterRedisLateTest, ServersServeAloneWhileRedisIsAwayAndShareTheirRoomsWhenItIsBack) {
    TestPlayer& host = add_player("Asha");
    create(host, "Early Bird");
    TestPlayer& guest = add_player("Bilal");
    join(guest, "Early Bird");
    TestPlayer& watcher = in_lobby_on(*other, "Chen");
    EXPECT_EQ(listed(watcher, "Early Bird"), nullptr);

    start_redis();
    if (!redis->running()) GTEST_SKIP() << "redis-server is not installed";
    ASSERT_TRUE(until([&] { return listed(watcher, "Early Bird"); }, 5.0));
    EXPECT_EQ(listed(watcher, "Early Bird")->player_count, 2);
    EXPECT_TRUE(until([&] { return other->stats().redis_up; }));

    // Redis goes away: each server is alone again, and the other's rooms leave its list;
    // Redis comes back empty, and the servers fill it again.
    redis->stop();
    ASSERT_TRUE(until([&] { return !listed(watcher, "Early Bird"); }, 5.0));
    EXPECT_TRUE(until([&] { return !other->stats().redis_up; }));
    start_redis();
    ASSERT_TRUE(redis->running());
    EXPECT_TRUE(until([&] { return listed(watcher, "Early Bird"); }, 5.0));
}

}  // namespace
}  // namespace manja::server::testing_support
