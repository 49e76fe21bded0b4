// The settings of several servers as one, and the client's rule for following a redirect.

#include <gtest/gtest.h>

#include "platform/net/join_redirect.hpp"
#include "server/cluster/redis_url.hpp"
#include "server/server_config.hpp"

namespace manja::server {
namespace {

TEST(ClusterSettingsTest, RedisUrlsAreReadAndTheirPasswordsNeverShown) {
    struct Case {
        const char* text;
        const char* host;
        int port;
        const char* user;
        const char* password;
        int db;
    };
    const Case cases[] = {
        {"redis://cache", "cache", 6379, "", "", 0},
        {"redis://127.0.0.1:6380", "127.0.0.1", 6380, "", "", 0},
        {"redis://:s3cret@cache:7000/2", "cache", 7000, "", "s3cret", 2},
        {"redis://kite:s3cret@cache", "cache", 6379, "kite", "s3cret", 0},
        {"redis://[::1]:7001", "::1", 7001, "", "", 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto url = cluster::parse_redis_url(c.text, error);
        ASSERT_TRUE(url) << c.text << ": " << error;
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->user, c.user);
        EXPECT_EQ(url->password, c.password);
        EXPECT_EQ(url->database, c.db);
        EXPECT_EQ(url->safe_text().find("s3cret"), std::string::npos);
    }
    for (const char* bad : {"cache:6379", "redis://", "redis://:s3cret@", "redis://h:0",
                            "redis://h:99999", "redis://h:s3cret", "redis://h/x", "redis://[::1"}) {
        std::string error;
        EXPECT_FALSE(cluster::parse_redis_url(bad, error)) << bad;
        EXPECT_EQ(error.find("s3cret"), std::string::npos) << error;
    }
}

TEST(ClusterSettingsTest, TheFlagsAreCheckedTogether) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // empty: accepted
    };
    const Case cases[] = {
        {{"--redis", "redis://127.0.0.1", "--bind", "127.0.0.1"}, ""},
        {{"--redis", "redis://cache", "--public-address", "play.example.org"}, ""},
        {{"--redis", "redis://cache", "--public-address", "play.example.org:7400"}, ""},
        {{"--redis", "redis://cache"},
         "--redis needs --public-address when listening on every address (--bind 0.0.0.0): other "
         "servers must tell clients where to find this one"},
        {{"--redis", "redis://:s3cret@"},
         "--redis: a Redis URL is redis://[:PASSWORD@]HOST[:PORT][/DB]; the host is missing"},
        {{"--public-address", "play.example.org:"},
         "--public-address needs HOST or HOST:PORT, got \"play.example.org:\""},
        {{"--cluster-timeout", "0"}, "--cluster-timeout needs a positive number, got \"0\""},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto parsed = parse_config(c.args, nullptr, error);
        EXPECT_EQ(parsed.has_value(), std::string(c.error).empty()) << c.args[1] << ": " << error;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    const auto parsed = parse_config(
        {"--redis", "redis://cache", "--public-address", "play.example.org:7400"}, nullptr, error);
    const auto where = parse_public_address(parsed->config.public_address);
    EXPECT_EQ(where->host, "play.example.org");
    EXPECT_EQ(where->port, 7400);
    EXPECT_EQ(parse_public_address("[::1]")->host, "::1");
    EXPECT_EQ(config_help().find("s3cret"), std::string::npos);
}

TEST(ClusterSettingsTest, AClientFollowsARedirectAFewTimesAndOnlyToAUsableAddress) {
    using net::protocol::RoomOp;
    using net::protocol::event::Redirect;
    net::JoinRedirect r;
    EXPECT_EQ(r.follow(Redirect{RoomOp::JoinRandom, "Sky", "10.0.0.2", 7351}), std::nullopt);
    EXPECT_EQ(r.target.text(), "10.0.0.2:7351");
    // The game's request stays what it was, however the servers name it on the way.
    EXPECT_EQ(r.follow(Redirect{RoomOp::Join, "Sky", "10.0.0.3", 7352}), std::nullopt);
    EXPECT_EQ(r.op, RoomOp::JoinRandom);
    EXPECT_EQ(r.follow(Redirect{RoomOp::Join, "Sky", "10.0.0.4", 7353}), std::nullopt);
    EXPECT_EQ(r.follow(Redirect{RoomOp::Join, "Sky", "10.0.0.2", 7351}),
              "room \"Sky\" could not be reached: the servers sent this client on 3 times");

    for (const Redirect& bad :
         {Redirect{RoomOp::Join, "Sky", "", 7351}, Redirect{RoomOp::Join, "Sky", "10.0.0.2", 0},
          Redirect{RoomOp::Join, "Sky", "10.0.0.2", 70000}}) {
        net::JoinRedirect fresh;
        EXPECT_EQ(fresh.follow(bad), "room \"Sky\" is on a server whose address is not usable");
    }
}

}  // namespace
}  // namespace manja::server
