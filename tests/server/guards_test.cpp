// The small guards of the server on their own: text made safe for rooms and logs, the
// connection-attempt buckets, the rules for writing another player's properties, and the
// settings that cannot hold together.

#include <gtest/gtest.h>

#include "server/connect_guard.hpp"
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

}  // namespace
}  // namespace manja::server
