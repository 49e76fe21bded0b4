// The small guards of the server on their own: text made safe for rooms and logs, the
// connection-attempt buckets, the failed-join counts, the rules for writing another player's
// properties, and the settings that cannot hold together.

#include <gtest/gtest.h>

#include "server/connect_guard.hpp"
#include "server/join_guard.hpp"
#include "server/log_text.hpp"
#include "server/server_config.hpp"
#include "server/write_rules.hpp"

namespace manja::server {
namespace {

TEST(LogTextTest, ControlCharactersAreDroppedFromNamesAndEscapedInTheLog) {
    struct Case {
        std::string in;
        std::string name;
        std::string logged;
    };
    const Case cases[] = {
        {"Asha", "Asha", R"("Asha")"},
        {"Line\nbreak", "Linebreak", R"("Line\nbreak")"},
        {"\x1b[31mred", "[31mred", R"("\x1b[31mred")"},
        {"nel\xc2\x85here", "nelhere", R"("nel\x85here")"},
        {"quote\" and \\", "quote\" and \\", R"("quote\" and \\")"},
        {"Ação ✓", "Ação ✓", "\"Ação ✓\""},  // letters beyond ASCII stay
        {"\t\r\x7f", "", R"("\t\r\x7f")"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(clean_name(k.in), k.name) << k.in;
        EXPECT_EQ(log_quoted(k.in), k.logged) << k.in;
    }
}

TEST(ConnectGuardTest, AnAddressGetsItsBurstThenItsRateAndOthersAreNotHeldBack) {
    ConnectGuard guard(4, 8, 2);
    int allowed = 0;
    for (int i = 0; i < 20; ++i) allowed += guard.allow(1, 0.0);
    EXPECT_EQ(allowed, 8);
    EXPECT_FALSE(guard.allow(1, 0.1));
    EXPECT_TRUE(guard.allow(1, 0.3));  // a quarter second earns one more
    EXPECT_TRUE(guard.allow(2, 0.3));
    // With every bucket busy a new address goes through untracked; once the old ones have
    // filled up again they are forgotten and new ones tracked.
    EXPECT_TRUE(guard.allow(3, 0.3));
    EXPECT_EQ(guard.tracked(), 2u);
    EXPECT_TRUE(guard.allow(3, 10.0));
    EXPECT_EQ(guard.tracked(), 1u);
}

TEST(WriteRulesTest, AnotherPlayersPropertiesTakeOnlyTheGamesResets) {
    struct Case {
        net::PropertySet changes;
        bool allowed;
    };
    const Case cases[] = {
        {{{"score", 0}}, true},
        {{{"Environ_id", 0}}, true},
        {{{"Environ_id", 2}, {"score", 0}}, true},
        {{{"score", 1}}, false},
        {{{"score", 0.0f}}, false},
        {{{"Environ_id", 3}}, false},
        {{{"Avtar", 2}}, false},
        {{{"IsPlayerReady", true}}, false},
        {{{"score", 0}, {"Position", 1}}, false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(!foreign_write_problem(k.changes), k.allowed) << net::describe(k.changes);
    }
}

TEST(ServerConfigTest, MoreClientsThanOneENetHostHoldsIsRefusedWithTheLimit) {
    std::string error;
    const auto ok = parse_config({"--max-clients", "3831"}, nullptr, error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->config.max_clients, 3831u);
    EXPECT_FALSE(parse_config({"--max-clients", "5000"}, nullptr, error));
    EXPECT_EQ(error,
              "--max-clients 5000 is more than 1 ENet host can hold: a host has at most 4095 "
              "peers, 264 of them kept for connections being made (--max-half-open), so at most "
              "3831 players; raise --hosts for more");
    EXPECT_TRUE(parse_config({"--max-clients", "5000", "--hosts", "2"}, nullptr, error)) << error;
    // Fewer half-open places leave room for more players.
    EXPECT_TRUE(parse_config({"--max-clients", "4000", "--max-half-open", "64"}, nullptr, error))
        << error;
    EXPECT_FALSE(parse_config({"--memory-budget-mb", "0"}, nullptr, error));
}

TEST(JoinGuardTest, CountsFailuresInAWindowAndForgetsIdleAddresses) {
    JoinGuard guard(3, 10, 5, 2);
    EXPECT_FALSE(guard.failed("a", 0));
    EXPECT_FALSE(guard.failed("a", 1));
    EXPECT_FALSE(guard.failed("a", 11));  // the window restarted: one failure in it
    EXPECT_FALSE(guard.failed("a", 12));
    EXPECT_TRUE(guard.failed("a", 13));
    EXPECT_DOUBLE_EQ(guard.wait("a", 14), 4);
    EXPECT_DOUBLE_EQ(guard.wait("a", 18), 0);
    EXPECT_DOUBLE_EQ(guard.wait("b", 14), 0);

    // Full: an address that is neither waiting nor in a window makes room for a new one.
    EXPECT_FALSE(guard.failed("b", 14));
    EXPECT_EQ(guard.tracked(), 2u);
    EXPECT_FALSE(guard.failed("c", 30));
    EXPECT_EQ(guard.tracked(), 1u);
}

TEST(ServerConfigTest, TheStatsEndpointTakesAPortOrAHostAndPort) {
    struct Case {
        const char* value;
        bool ok;
        const char* host;
        std::uint16_t port;
    };
    const Case cases[] = {
        {"9100", true, "127.0.0.1", 9100},
        {"0.0.0.0:9100", true, "0.0.0.0", 9100},
        {"[::1]:0", true, "::1", 0},
        {":9100", false, "", 0},
        {"9100x", false, "", 0},
        {"host:70000", false, "", 0},
        {"", false, "", 0},
    };
    for (const Case& k : cases) {
        std::string error;
        const auto parsed = parse_config({"--stats", k.value}, nullptr, error);
        EXPECT_EQ(bool(parsed), k.ok) << k.value << ": " << error;
        if (!parsed) continue;
        const auto where = parse_host_port(parsed->config.stats_address, "127.0.0.1");
        ASSERT_TRUE(where);
        EXPECT_EQ(where->host, k.host);
        EXPECT_EQ(where->port, k.port);
    }
    std::string error;
    EXPECT_TRUE(parse_config({}, nullptr, error)->config.stats_address.empty()) << "off unless set";
}

}  // namespace
}  // namespace manja::server
