// Two driver sessions in one process meeting on an embedded server: the departure record a
// player leaves in the other's store during an online match.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "app/manja-sim/sim_session.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "server/embedded_server.hpp"
#include "state/pref_keys.hpp"

namespace manja::server {
namespace {

namespace fs = std::filesystem;

class SimRoomTest : public testing::Test {
  protected:
    SimRoomTest() {
        dir = fs::temp_directory_path() /
              ("manja-sim-room-" + std::to_string(std::random_device{}()));
        std::string error;
        server = EmbeddedServer::start(error);
    }
    ~SimRoomTest() override { fs::remove_all(dir); }

    sim::SimOptions options(const std::string& name) const {
        sim::SimOptions o;
        o.data_dir = (dir / name).string();
        o.clock = "2026-12-21T10:00:00";
        o.seed = 3;
        o.server = server->address();
        return o;
    }

    static std::string ask(sim::SimSession& s, const std::string& line) {
        std::vector<std::string> out;
        s.run(line, out);
        std::string all;
        for (const auto& o : out) all += o;
        return all;
    }

    // Asks `line` frame by frame until its answer holds `wanted` or a generous bound of real
    // time has passed (a loaded machine can be slow to answer on loopback); the last answer.
    static std::string ask_until(sim::SimSession& s, const std::string& line,
                                 const std::string& wanted, double seconds = 10.0) {
        using clock = std::chrono::steady_clock;
        const auto end = clock::now() + std::chrono::duration<double>(seconds);
        std::string answer = ask(s, line);
        while (answer.find(wanted) == std::string::npos && clock::now() < end) {
            ask(s, "frames 1");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            answer = ask(s, line);
        }
        return answer;
    }

    fs::path dir;
    std::unique_ptr<EmbeddedServer> server;
};

TEST_F(SimRoomTest, ALeaverDuringTheOnlineMatchLeavesItsRecordAndTheRoomCloses) {
    ASSERT_TRUE(server);
    sim::SimSession a(options("a"));
    sim::SimSession b(options("b"));
    // The online match scene, as the game registers it; here it needs no objects.
    a.world().scenes().register_scene("PlayArea_IND_Online", [](World&) {});

    ask(a, "pref set string MAIN_Player_NAME Asha");
    ask(b, "pref set string MAIN_Player_NAME Bilal");
    ASSERT_NE(ask(a, "net connect").find("connected"), std::string::npos);
    ASSERT_NE(ask(b, "net connect").find("connected"), std::string::npos);
    ASSERT_NE(ask(a, "net create 4821").find(R"("master": true)"), std::string::npos);
    ask(b, "net prop player Country int 2");
    ask(b, "net prop player Avtar int 3");
    ASSERT_NE(ask(b, "net join 4821").find(R"("actor": 2)"), std::string::npos);
    ask(b, "net prop player score int 40");
    ASSERT_NE(ask(a, "net wait player-props").find("score"), std::string::npos);
    ask(a, "load PlayArea_IND_Online");
    ask(a, "frames 1");

    ASSERT_NE(ask(b, "net leave").find("left"), std::string::npos);
    ASSERT_NE(ask(a, "net wait left").find("Bilal"), std::string::npos);
    prefs::PrefStore& store = a.prefs();
    EXPECT_EQ(pref::Connnected.get(store), 1);
    EXPECT_EQ(pref::LeavingOtherPlayer.get(store), 1);
    EXPECT_EQ(pref::LeavePlayerName.get(store), "Bilal");
    EXPECT_EQ(pref::LeavingPlayerCountry.get(store), 2);
    EXPECT_EQ(pref::LeavingPlayerScore.get(store), 40);
    EXPECT_EQ(pref::LeavingPlayerAvtar.get(store), 3);
    // The room is closed in two writes, each echoed by the server; the state is whole once the
    // second echo is in.
    const std::string state = ask_until(a, "net state", R"("open": false, "visible": false)");
    EXPECT_NE(state.find(R"("open": false, "visible": false)"), std::string::npos) << state;
    EXPECT_EQ(a.error_count(), 0);
    EXPECT_EQ(b.error_count(), 0);
}

TEST_F(SimRoomTest, NetCommandsNeedAConnectionAndSayWhy) {
    ASSERT_TRUE(server);
    sim::SimSession s(options("c"));
    EXPECT_NE(ask(s, "net join 4821").find("not connected (net connect first)"), std::string::npos);
    EXPECT_NE(ask(s, "net connect nowhere:").find("bad address"), std::string::npos);
    EXPECT_NE(ask(s, "net state").find(R"("state": "Disconnected")"), std::string::npos);
    ask(s, "net connect");
    EXPECT_NE(ask(s, "net random").find(R"("joined": false)"), std::string::npos);
    EXPECT_NE(ask(s, "net call x y z").find("usage: net call"), std::string::npos);
    EXPECT_NE(ask(s, "net prop player score int x").find("x is not of type int"),
              std::string::npos);
}

}  // namespace
}  // namespace manja::server
