// Two copies of the headless driver and one manja-server, each its own process: both players
// press the online button of the mode select and end in the online match scene together.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "tests/server/e2e/child_process.hpp"
#include "tests/server/e2e/sim_processes.hpp"

namespace manja::server {
namespace {

namespace fs = std::filesystem;
using testing_support::ChildProcess;

class RoomRoadSimTest : public SimProcessesTest {
  protected:
    RoomRoadSimTest() : SimProcessesTest("manja-room-road-sim-") {}

    // The home screen past its first-run dialogs, named and connected.
    static void to_mode_select(ChildProcess& p, const std::string& nick) {
        p.write_line("load HomeScreen");
        p.write_line("frames 2");
        p.write_line("pref set string MAIN_Player_NAME " + nick);
        p.write_line("click BT_Login_Guest");
        EXPECT_TRUE(has(ask(p, "net connect"), R"("net": "connected")")) << nick;
        p.write_line("click BT_HomeScreen_Play");
    }
    // Runs both drivers a little at a time until `scene` is active on both.
    static bool both_in(ChildProcess& a, ChildProcess& b, const std::string& scene) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            const bool in_a = has(ask(a, "scene"), "\"" + scene + "\"");
            const bool in_b = has(ask(b, "scene"), "\"" + scene + "\"");
            if (in_a && in_b) return true;
            a.write_line("frames 6");
            b.write_line("frames 6");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST_F(RoomRoadSimTest, TwoPlayersPressOnlineAndMeetInTheMatchScene) {
    ChildProcess server({MANJA_SERVER_BIN, "--bind", "127.0.0.1", "--port", "0", "--http", "0"});
    const auto banner = server.read_line();
    ASSERT_TRUE(banner && banner->rfind("listening 127.0.0.1:", 0) == 0) << banner.value_or("");
    const std::string address = banner->substr(std::string("listening ").size());

    auto a = sim("a", address);
    auto b = sim("b", address);
    to_mode_select(*a, "Asha");
    to_mode_select(*b, "Bilal");

    a->write_line("click BT_M_Mode_Online");
    const std::string created = ask(*a, "net wait joined");
    EXPECT_TRUE(has(created, R"("room": "Room )")) << created;
    b->write_line("click BT_M_Mode_Online");
    EXPECT_TRUE(has(ask(*b, "net wait joined"), created.substr(created.find("\"room\""))))
        << created;
    EXPECT_TRUE(has(ask(*a, "net wait entered"), R"("nick": "Bilal")"));

    EXPECT_TRUE(both_in(*a, *b, "PlayArea_IND_Online"));
    EXPECT_TRUE(has(ask(*a, "text State_TXT"), "MATCH STARTING"));
    EXPECT_TRUE(has(ask(*b, "text PlayerName_TXT"), "Asha"));

    for (auto* p : {a.get(), b.get()}) {
        p->write_line("quit");
        EXPECT_EQ(p->wait(), 0);
    }
    EXPECT_EQ(server.terminate(), 0);
}

}  // namespace
}  // namespace manja::server
