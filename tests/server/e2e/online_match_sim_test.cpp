// Two copies of the headless driver and one manja-server, each its own process, play a whole
// two-minute online match at the pace of real time, the link clean or bad from the room on
// (datagrams lost, held back and reordered on the way), and end on the same board.

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "tests/server/e2e/child_process.hpp"
#include "tests/server/e2e/sim_processes.hpp"
#include "tests/support/udp_proxy.hpp"

namespace manja::server {
namespace {

using manja::testing_support::UdpProxy;
using testing_support::ChildProcess;

struct LinkCase {
    const char* name;
    bool degraded;
    UdpProxy::Link link;
};

class OnlineMatchSimTest : public SimProcessesTest, public testing::WithParamInterface<LinkCase> {
  protected:
    OnlineMatchSimTest() : SimProcessesTest("manja-online-match-sim-") {}

    static std::string value_of(ChildProcess& p, const std::string& field) {
        const std::string line = ask(p, "get " + field);
        const auto at = line.find("\"value\": ");
        if (at == std::string::npos) return line;
        std::string v = line.substr(at + 9);
        if (!v.empty() && v.back() == '}') v.pop_back();
        return v;
    }
    static std::string text_of(ChildProcess& p, const std::string& object) {
        const std::string line = ask(p, "text " + object);
        const auto at = line.find("\"value\": \"");
        if (at == std::string::npos) return line;
        const std::string rest = line.substr(at + 10);
        return rest.substr(0, rest.rfind('"'));
    }
    // Both drivers at the pace of real time, the service's time, until `done` or `seconds`.
    template <class Done>
    static bool play_until(ChildProcess& a, ChildProcess& b, Done done, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        auto next = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            next += std::chrono::milliseconds(100);
            a.write_line("frames 6");
            b.write_line("frames 6");
            std::this_thread::sleep_until(next);
        }
        return true;
    }
    // The board as a player reads it: name, kites cut and result of each side.
    static std::string board(ChildProcess& p, const char* side) {
        const std::string s = side;
        return text_of(p, s + "_Name_TXT") + " " + text_of(p, s + "_KiteCut_TXT") + " " +
               text_of(p, s + "_Status_TXT");
    }
};

TEST_P(OnlineMatchSimTest, TwoPlayersPlayATwoMinuteMatchAndEndOnTheSameBoard) {
    const LinkCase& c = GetParam();
    ChildProcess server({MANJA_SERVER_BIN, "--bind", "127.0.0.1", "--port", "0", "--http", "0"});
    const auto banner = server.read_line();
    ASSERT_TRUE(banner && banner->rfind("listening 127.0.0.1:", 0) == 0) << banner.value_or("");
    const std::string address = banner->substr(std::string("listening ").size());
    const int port = std::stoi(address.substr(address.rfind(':') + 1));

    // A bad link between each driver and the server, or none.
    std::unique_ptr<UdpProxy> link_a, link_b;
    if (c.degraded) {
        UdpProxy::Link second = c.link;
        second.seed += 1;
        link_a = std::make_unique<UdpProxy>(port, c.link);
        link_b = std::make_unique<UdpProxy>(port, second);
        ASSERT_TRUE(link_a->ok() && link_b->ok());
    }
    auto a = sim("a", link_a ? link_a->address() : address);
    auto b = sim("b", link_b ? link_b->address() : address);
    to_mode_select(*a, "Asha");
    to_mode_select(*b, "Bilal");
    if (link_a) {
        link_a->degrade();
        link_b->degrade();
    }
    a->write_line("click BT_M_Mode_Online");
    ASSERT_TRUE(has(ask(*a, "net wait joined"), R"("room": "Room )"));
    b->write_line("click BT_M_Mode_Online");
    ASSERT_TRUE(has(ask(*b, "net wait joined"), R"("room": "Room )"));
    ASSERT_TRUE(both_in(*a, *b, "PlayArea_IND_Online"));

    // Both kites fly and the clock runs on both from the master's start.
    const auto started = [&](ChildProcess& p) {
        return value_of(p, "Player_Spawner.players") == "2" &&
               value_of(p, "CountdownTimer.isTimeAssign") == "true";
    };
    ASSERT_TRUE(play_until(
        *a, *b, [&] { return started(*a) && started(*b); }, 30));

    // A patch won by each side, and one more by Asha: each winner's kite writes its score.
    const struct {
        ChildProcess* winner;
        int score;
    } patches[] = {{a.get(), 1}, {b.get(), 1}, {a.get(), 2}};
    for (const auto& patch : patches) {
        play_until(
            *a, *b, [] { return false; }, 3);
        patch.winner->write_line("net prop player score int " + std::to_string(patch.score));
    }

    const auto ended = [&](ChildProcess& p) {
        return value_of(p, "Player_Spawner.match_ended") == "true";
    };
    ASSERT_TRUE(play_until(
        *a, *b, [&] { return ended(*a) && ended(*b); }, 150));
    play_until(
        *a, *b, [] { return false; }, 1);

    const std::string a1 = board(*a, "Side1"), a2 = board(*a, "Side2");
    const std::string b1 = board(*b, "Side1"), b2 = board(*b, "Side2");
    std::cout << "Asha's board:  " << a1 << " | " << a2 << "\n"
              << "Bilal's board: " << b1 << " | " << b2 << "\n";
    if (link_a) {
        std::cout << "link: " << link_a->dropped() + link_b->dropped() << " datagrams dropped of "
                  << link_a->passed() + link_b->passed() + link_a->dropped() + link_b->dropped()
                  << "\n";
    }
    EXPECT_EQ(a1, "Asha 2 Winner");
    EXPECT_EQ(a2, "Bilal 1 Loser");
    EXPECT_EQ(b1, "Bilal 1 Loser");
    EXPECT_EQ(b2, "Asha 2 Winner");
    // The clock ended it once on each.
    EXPECT_EQ(value_of(*a, "Player_Spawner.game_overs"), "1");
    EXPECT_EQ(value_of(*b, "Player_Spawner.game_overs"), "1");

    for (auto* p : {a.get(), b.get()}) {
        p->write_line("quit");
        EXPECT_EQ(p->wait(), 0);
    }
    EXPECT_EQ(server.terminate(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Links, OnlineMatchSimTest,
    testing::Values(LinkCase{"Clean", false, {}},
                    // One datagram in ten lost each way, the rest 40-80 ms late.
                    LinkCase{"Degraded", true, {.drop = 0.1, .delay_ms = 40, .jitter_ms = 40}}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace manja::server
