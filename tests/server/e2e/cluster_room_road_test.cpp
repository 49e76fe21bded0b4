// The private room's road when the players are on two servers sharing one Redis: the code
// typed on one server finds the room made on the other, and a code whose server has gone
// says so with the game's own words.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

#include "app/manja-sim/sim_session.hpp"
#include "platform/core/world.hpp"
#include "platform/net/net_client.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"
#include "rooms/photon_manager.hpp"
#include "server/embedded_server.hpp"
#include "tests/server/cluster_redis.hpp"

namespace manja::server {
namespace {

namespace fs = std::filesystem;
using rooms::PhotonManager;
using testing_support::RedisProcess;

// Runs two servers on one Redis and drives simulated players through the game's screens. Each test
// makes players on a chosen server, sends them script commands and reads their state straight from
// their worlds. Clients advance only when commands run frames, so waiting goes through until(),
// which steps every player in the list between checks. The first test joins across servers; the
// second follows a code to a server that isn't there.
class ClusterRoomRoadTest : public testing::Test {
  protected:
    void SetUp() override {
        redis = std::make_unique<RedisProcess>();
        // A skip here leaves dir empty and the servers null, and TearDown still runs, so it must
        // cope with both.
        if (!redis->running()) GTEST_SKIP() << "redis-server is not installed";
        dir = fs::temp_directory_path() /
              ("manja-cluster-road-" + std::to_string(std::random_device{}()));
        // Both servers start from the same config, so they share the Redis address and the
        // one-second cluster timeout.
        ServerConfig c = loopback_config();
        c.redis_url = redis->url();
        c.cluster_timeout = 1.0;
        std::string error;
        first = EmbeddedServer::start(c, error);
        ASSERT_TRUE(first) << error;
        second = EmbeddedServer::start(c, error);
        ASSERT_TRUE(second) << error;
    }
    void TearDown() override {
        // Players go first, while their servers still exist, then the servers, then the Redis they
        // use. The directory goes last, once no session that was given a folder in it remains.
        players.clear();
        first.reset();
        second.reset();
        redis.reset();
        // An empty path means setup skipped before choosing a directory, so there is nothing to
        // remove.
        if (!dir.empty()) fs::remove_all(dir);
    }

    // A player on the home screen of `server`, named, past the first-run dialogs, connected.
    sim::SimSession& player(const std::string& nick, EmbeddedServer& server) {
        sim::SimOptions o;
        // The player count gives each session its own folder and seed: the first gets player0 and
        // 11, the second player1 and 12.
        o.data_dir = (dir / ("player" + std::to_string(players.size()))).string();
        o.clock = "2026-12-21T10:00:00";
        o.seed = static_cast<std::uint32_t>(players.size() + 11);
        o.server = server.address();
        // The session joins the list before the wait below, because until() steps only listed
        // players. The list holds pointers, so the returned reference survives later additions.
        players.push_back(std::make_unique<sim::SimSession>(o));
        sim::SimSession& s = *players.back();
        ask(s, "load HomeScreen");
        ask(s, "frames 2");
        ask(s, "click BT_Login_Guest");
        type_into(s, "PlayerName_Input", nick);
        ask(s, "click BT_Name_Submit");
        // The manager is tested first, as it may still be null while the scene loads.
        EXPECT_TRUE(until([&] { return manager(s) && client(s).connected(); })) << nick;
        return s;
    }

    // Runs one script line and returns its output pieces joined with no separator.
    static std::string ask(sim::SimSession& s, const std::string& line) {
        std::vector<std::string> out;
        s.run(line, out);
        std::string all;
        for (const auto& o : out) all += o;
        return all;
    }
    static PhotonManager* manager(sim::SimSession& s) { return PhotonManager::of(s.world()); }
    static net::NetClient& client(sim::SimSession& s) {
        return s.world().services().get<net::NetClient>();
    }
    // Gives an empty string unless the client is in a room, so comparing it with a code also
    // proves the join finished.
    static std::string room_of(sim::SimSession& s) {
        const net::Room* r = client(s).room();
        return r && client(s).in_room() ? r->name : "";
    }
    static void type_into(sim::SimSession& s, const std::string& field, const std::string& text) {
        for (const auto& obj : s.world().objects()) {
            // The name alone isn't enough: the object must also carry an input field. The first
            // match takes the text, and finding none fails the test without stopping it.
            if (obj->name() == field && obj->get_component<ui::InputField>()) {
                obj->get_component<ui::InputField>()->set_text(text);
                return;
            }
        }
        ADD_FAILURE() << "no field " << field;
    }
    static void join_by_code(sim::SimSession& s, const std::string& code) {
        ask(s, "click BT_HomeScreen_Play");
        ask(s, "click BT_M_Mode_PrivateRoom");
        type_into(s, "RoomCode_Input", code);
        ask(s, "click BT_Join_Code");
    }

    // Checks the condition before stepping anything, so one that already holds costs no frame.
    // Each round runs one frame for every player, as a join needs both sides to move on. Returns
    // false once the time is up, leaving the caller to fail the test.
    bool until(const std::function<bool()>& done, double seconds = 15) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            for (auto& p : players) ask(*p, "frames 1");
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }

    std::unique_ptr<RedisProcess> redis;
    fs::path dir;
    std::unique_ptr<EmbeddedServer> first;
    std::unique_ptr<EmbeddedServer> second;
    std::vector<std::unique_ptr<sim::SimSession>> players;
};

TEST_F(ClusterRoomRoadTest, ACodeTypedOnOneServerJoinsThePrivateRoomMadeOnTheOther) {
    sim::SimSession& a = player("Asha", *first);
    sim::SimSession& b = player("Bilal", *second);
    ask(a, "click BT_HomeScreen_Play");
    ask(a, "click BT_M_Mode_PrivateRoom");
    ask(a, "click BT_Create_Private");
    ASSERT_TRUE(until([&] { return client(a).in_room(); }));
    // The private room's name is the code the other player types.
    const std::string code = room_of(a);

    join_by_code(b, code);
    ASSERT_TRUE(until([&] { return room_of(b) == code; }));
    EXPECT_TRUE(manager(b)->Is_Room_Found);
    // Both waiting-room lists show both players.
    EXPECT_TRUE(until([&] {
        // The lists may be null until the waiting room is built, so each is tested before its
        // size.
        const auto& at_a = manager(a)->playerListEntries;
        const auto& at_b = manager(b)->playerListEntries;
        return at_a && at_a->size() == 2 && at_b && at_b->size() == 2;
    }));
}

TEST_F(ClusterRoomRoadTest, ACodeWhoseServerIsGoneShowsTheMessageAndThePlayerStaysOnline) {
    // A free port with no server started on it, so the planted entry leads to an address where
    // nobody answers.
    const std::uint16_t nobody = RedisProcess::free_port();
    // Writes a server "gone" with room "7777" into the shared Redis, as if another server had
    // announced it. An empty string back means it was stored.
    ASSERT_EQ(testing_support::plant_server(
                  redis->port(), "gone", "127.0.0.1:" + std::to_string(nobody),
                  {net::protocol::RoomListEntry{"7777", 1, 2, true, false, false, {}}}, 60000),
              "");
    sim::SimSession& c = player("Chirag", *first);
    join_by_code(c, "7777");
    // The flag must be up straight after the click; otherwise the wait for it to drop would pass
    // at once without any attempt to join.
    ASSERT_TRUE(manager(c)->Join_Private);
    ASSERT_TRUE(until([&] { return !manager(c)->Join_Private; }, 20));
    EXPECT_EQ(manager(c)->Valid_info_TXT->text(), "PLEASE ENTER VALID DETAIL.");
    // The failed join must leave the player outside a room but still connected to the first
    // server.
    EXPECT_FALSE(client(c).in_room());
    EXPECT_TRUE(client(c).connected());
}

}  // namespace
}  // namespace manja::server
