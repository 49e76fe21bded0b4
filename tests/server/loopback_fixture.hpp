/*
 * Turns client callbacks into plain strings that tests can compare, and moves all client traffic
 * from the test's own thread. SetUp starts the server first, since players and raw peers take
 * their address or port from it. Helpers such as add_player, create and join issue a request and
 * then call until(), which services everyone, so events may pile up on other players meanwhile. A
 * test reads those with saw() or take(), and clears them before checking what comes next.
 */
#pragma once
// A real manja-server on loopback and any number of real clients in this process, each with
// a world of its own, and a pump that services them all until a condition holds.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/net/enet_net_client.hpp"
#include "platform/net/network_view.hpp"
#include "platform/net/protocol/wire_constants.hpp"
#include "server/embedded_server.hpp"
#include "tests/server/raw_peer.hpp"

namespace manja::server::testing_support {

using Events = std::vector<std::string>;

// One player: a world, its client, and every notification written down as it arrives.
struct TestPlayer {
    explicit TestPlayer(const std::string& address) : TestPlayer(settings(address)) {}
    // Subscribes before any connect, so no notification is missed. The handlers capture `this`, so
    // a TestPlayer must stay at one address for life. Tests compare these strings whole, so
    // changing their wording or spacing breaks them.
    explicit TestPlayer(const net::EnetClientSettings& s) : client(world, s) {
        world.services().provide<net::NetClient>(&client);
        auto& c = client;
        c.connected_to_master.subscribe([this] { note("connected"); });
        c.joined_lobby.subscribe([this] { note("joined lobby"); });
        c.left_lobby.subscribe([this] { note("left lobby"); });
        c.room_list_updated.subscribe([this](const std::vector<net::RoomInfo>& rooms) {
            // Rooms are stored before the note, so a test that saw "room list" can read them at
            // once. Entries from successive updates accumulate, and take() leaves them alone.
            for (const auto& r : rooms) room_lists.push_back(r);
            note("room list");
        });
        c.created_room.subscribe([this] { note("created room"); });
        c.joined_room.subscribe([this] { note("joined room"); });
        c.left_room.subscribe([this] { note("left room"); });
        c.create_room_failed.subscribe([this](net::ErrorCode code, const std::string& text) {
            note("create failed " + std::string(net::error_name(code)) + ": " + text);
        });
        c.join_room_failed.subscribe([this](net::ErrorCode code, const std::string& text) {
            note("join failed " + std::string(net::error_name(code)) + ": " + text);
        });
        c.join_random_failed.subscribe([this](net::ErrorCode code, const std::string& text) {
            note("random failed " + std::string(net::error_name(code)) + ": " + text);
        });
        c.player_entered.subscribe(
            [this](const net::Player& p) { note("entered " + std::to_string(p.actor_number)); });
        c.player_left.subscribe(
            [this](const net::Player& p) { note("left " + std::to_string(p.actor_number)); });
        c.master_client_switched.subscribe(
            [this](const net::Player& p) { note("master " + std::to_string(p.actor_number)); });
        // Actor 1 having Environ_id set to 2 is written as "player 1 {Environ_id=2}".
        c.player_properties_changed.subscribe(
            [this](const net::Player& p, const net::PropertySet& changed) {
                note("player " + std::to_string(p.actor_number) + " " + describe(changed));
            });
        c.room_properties_changed.subscribe(
            [this](const net::PropertySet& changed) { note("room " + describe(changed)); });
        c.disconnected.subscribe([this](net::DisconnectCause cause) {
            note("disconnected " + std::string(net::cause_name(cause)));
        });
        c.service_error.subscribe([this](net::ErrorCode code, const std::string& text) {
            note("error " + std::string(net::error_name(code)) + ": " + text);
        });
    }

    static net::EnetClientSettings settings(const std::string& address) {
        net::EnetClientSettings s;
        s.address = *net::parse_service_address(address);
        return s;
    }

    void note(std::string e) { events.push_back(std::move(e)); }
    // Hands over the log and leaves it empty, so the next comparison covers only what came later.
    Events take() { return std::exchange(events, {}); }
    // Matches the whole string and consumes nothing: an old event keeps satisfying a wait until
    // take() is called.
    bool saw(const std::string& e) const {
        for (const auto& x : events) {
            if (x == e) return true;
        }
        return false;
    }
    bool saw_prefix(const std::string& prefix) const {
        for (const auto& x : events) {
            // Searching backwards from position 0 can match only at the start: "join failed" finds
            // "join failed RoomFull: ..." but not the same words later in a string.
            if (x.rfind(prefix, 0) == 0) return true;
        }
        return false;
    }

    // Declared before the client, which is constructed with it, so the world also outlives the
    // client on destruction.
    World world;
    net::EnetNetClient client;
    Events events;
    std::vector<net::RoomInfo> room_lists;
};

class LoopbackTest : public testing::Test {
  protected:
    // Override to start the server with other settings; SetUp reads it once per test.
    virtual ServerConfig config() const { return loopback_config(); }

    void SetUp() override {
        log::set_min_level(log::Level::Warning);
        std::string error;
        server = EmbeddedServer::start(config(), error);
        // A fatal failure in SetUp keeps the test body from running without a server.
        ASSERT_TRUE(server) << error;
    }

    // Services every player (and steps their worlds) until `done` holds or time runs out.
    // Generous: a loaded machine (parallel tests, CI) can be slow to answer on loopback.
    bool until(const std::function<bool()>& done, double seconds = 10.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (true) {
            for (auto& p : players) {
                p->client.service();
                // A fixed step per pass, not measured time: 60 passes advance a world by one
                // second, however long they really took.
                p->world.step_frame(1.0 / 60);
            }
            for (auto& r : raw_peers) r->service();
            // Checked after servicing and before the deadline, so even a zero timeout gets one
            // full pass. Running out of time only returns false; the caller must assert on it.
            if (done()) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Services everyone for a while, for checks that something does not happen.
    void settle(double seconds = 0.15) {
        // The condition never holds, so the whole time is spent servicing and the false result is
        // expected.
        until([] { return false; }, seconds);
    }

    // Uses EXPECT rather than ASSERT because gtest's fatal checks need a function returning void.
    // A player that fails to connect is therefore still returned.
    TestPlayer& add_player(const std::string& nick, bool connect = true,
                           std::string version = std::string(net::protocol::kGameVersion)) {
        players.push_back(std::make_unique<TestPlayer>(server->address()));
        TestPlayer& p = *players.back();
        if (connect) {
            EXPECT_TRUE(p.client.connect(version, nick));
            EXPECT_TRUE(until([&] { return p.client.connected(); })) << nick << " not connected";
            // Drops "connected", so a test starts from an empty log.
            p.take();
        }
        return p;
    }

    // A room made by `p` with the game's five lobby keys.
    void create(TestPlayer& p, const std::string& name, std::uint8_t max = 2, bool visible = true) {
        net::RoomOptions o;
        o.max_players = max;
        o.is_visible = visible;
        // Six properties are set but only five are named for the lobby: "RoomTime" stays out, and
        // a listing test relies on that.
        o.custom_properties = {{"selectedKite_1", 4}, {"selectedKite_2", 2}, {"currentRoomTime", 2},
                               {"MaxPingKey", 500},   {"Avtar", 3},          {"RoomTime", 0.0f}};
        o.lobby_properties = {"selectedKite_1", "selectedKite_2", "currentRoomTime", "MaxPingKey",
                              "Avtar"};
        // A fatal failure here leaves this helper only, not the calling test.
        ASSERT_TRUE(p.client.create_room(name, o));
        ASSERT_TRUE(until([&] { return p.client.in_room(); })) << "room " << name;
    }

    // Waits for the joiner alone. Others in the room may not have heard yet, so tests wait for
    // their "entered 2" separately.
    void join(TestPlayer& p, const std::string& name) {
        ASSERT_TRUE(p.client.join_room(name));
        ASSERT_TRUE(until([&] { return p.client.in_room(); })) << "join " << name;
    }

    // A hand-driven connection, greeted with a Hello unless told not to.
    RawPeer& add_raw(bool greet = true, const std::string& nick = "Raw",
                     const std::string& source = "127.0.0.1") {
        raw_peers.push_back(std::make_unique<RawPeer>(server->port(), source.c_str()));
        RawPeer& r = *raw_peers.back();
        EXPECT_TRUE(r.connected());
        if (greet) {
            r.send(net::protocol::request::Hello{net::protocol::kProtocolVersion, "manja",
                                                 std::string(net::protocol::kGameVersion), nick});
            EXPECT_TRUE(until([&] { return !r.of<net::protocol::event::Welcome>().empty(); }));
            // Removes the Welcome, so later counts cover only replies to what the test sends.
            r.received.clear();
        }
        return r;
    }

    // Members are destroyed in reverse order, so raw peers and players go while the server still
    // exists.
    std::unique_ptr<EmbeddedServer> server;
    // Held by pointer so that returned references, and the `this` in each player's handlers,
    // survive the vector growing.
    std::vector<std::unique_ptr<TestPlayer>> players;
    std::vector<std::unique_ptr<RawPeer>> raw_peers;
};

}  // namespace manja::server::testing_support
