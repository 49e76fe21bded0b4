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
