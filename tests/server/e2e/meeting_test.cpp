// Two copies of the headless driver and one manja-server, each its own process on loopback,
// meeting in a room from a script.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "tests/server/e2e/child_process.hpp"
#include "tests/server/e2e/sim_processes.hpp"

namespace manja::server {
namespace {

namespace fs = std::filesystem;
using testing_support::ChildProcess;

class MeetingTest : public SimProcessesTest {
  protected:
    MeetingTest() : SimProcessesTest("manja-meeting-") {
        fs::create_directories(dir / "a");
        fs::create_directories(dir / "b");
    }
};

TEST_F(MeetingTest, TwoDriversMeetInARoomThroughTheServer) {
    ChildProcess server({MANJA_SERVER_BIN, "--bind", "127.0.0.1", "--port", "0", "--http", "0"});
    const auto banner = server.read_line();
    ASSERT_TRUE(banner && banner->rfind("listening 127.0.0.1:", 0) == 0) << banner.value_or("");
    const std::string address = banner->substr(std::string("listening ").size());

    auto a = sim("a", address);
    auto b = sim("b", address);
    a->write_line("pref set string MAIN_Player_NAME Asha");
    b->write_line("pref set string MAIN_Player_NAME Bilal");
    EXPECT_TRUE(has(ask(*a, "net connect"), R"("net": "connected")"));
    EXPECT_TRUE(has(ask(*b, "net connect"), R"("net": "connected")"));

    // One creates, the other joins by name.
    const std::string created = ask(*a, "net create 4821");
    EXPECT_TRUE(has(created, R"("room": "4821", "actor": 1, "master": true)")) << created;
    const std::string joined = ask(*b, "net join 4821");
    EXPECT_TRUE(has(joined, R"("room": "4821", "actor": 2, "master": false, "players": 2)"))
        << joined;
    EXPECT_TRUE(has(ask(*a, "net wait entered"), R"("nick": "Bilal")"));

    // A remote call each way, the receiver told who sent it.
    a->write_line("net call 5 PatchData buffered 1");
    const std::string at_b = ask(*b, "net wait call");
    EXPECT_TRUE(has(at_b, R"("name": "PatchData", "sender": 1, "params": [1])")) << at_b;
    b->write_line("net call 5 SendKhech_Dhil_Data others 12.5 Dhil");
    const std::string at_a = ask(*a, "net wait call");
    EXPECT_TRUE(
        has(at_a, R"("name": "SendKhech_Dhil_Data", "sender": 2, "params": [12.5, "Dhil"])"))
        << at_a;

    // Properties change on both sides: A writes B's environment number, the master A the
    // room's clock; the room is not B's to write.
    a->write_line("net prop player Environ_id int 2 2");
    EXPECT_TRUE(
        has(ask(*b, "net wait player-props"), R"("actor": 2, "changed": {"Environ_id": 2})"));
    a->write_line("net prop room RoomTime float 10.5");
    EXPECT_TRUE(has(ask(*b, "net wait room-props"), R"("changed": {"RoomTime": 10.5})"));
    b->write_line("net prop room RoomTime float 99");
    const std::string refused = ask(*b, "net wait error");
    EXPECT_TRUE(has(refused, R"("code": "NotAllowed")")) << refused;
    const std::string state = ask(*a, "net state");
    EXPECT_TRUE(
        has(state,
            R"("nick": "Bilal", "master": false, "local": false, "properties": {"Environ_id": 2})"))
        << state;

    // One leaves; the other is told and keeps the record of it.
    EXPECT_TRUE(has(ask(*b, "net leave"), R"("net": "left")"));
    EXPECT_TRUE(has(ask(*a, "net wait left"), R"("nick": "Bilal")"));
    EXPECT_TRUE(has(ask(*a, "pref get Connnected"), R"("value": 1)"));
    EXPECT_TRUE(has(ask(*a, "log"), "lEFT PLAYER : Bilal"));

    for (auto* p : {a.get(), b.get()}) {
        p->write_line("quit");
        EXPECT_EQ(p->wait(), 0);
    }
    EXPECT_EQ(server.terminate(), 0);
}

}  // namespace
}  // namespace manja::server
