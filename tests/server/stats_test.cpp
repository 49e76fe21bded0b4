// The stats endpoint of a real server on loopback, scraped over HTTP as Prometheus would:
// what it holds, what it did and what it refused, in a text any scraper parses.

#include <httplib.h>

#include <map>
#include <sstream>

#include "server/stats_endpoint.hpp"
#include "tests/server/loopback_fixture.hpp"

namespace manja::server {
namespace {

using testing_support::LoopbackTest;
using testing_support::TestPlayer;

class StatsTest : public LoopbackTest {
  protected:
    ServerConfig config() const override {
        ServerConfig c = loopback_config();
        c.stats_address = "127.0.0.1:0";
        return c;
    }

    httplib::Result get(const std::string& path) {
        httplib::Client http("127.0.0.1", server->stats_port());
        http.set_connection_timeout(2, 0);
        http.set_read_timeout(2, 0);
        return http.Get(path);
    }

    // Every sample of a scrape by its name and labels; fails the test on a line that is not
    // a comment or `name{labels} value`, or a sample of a family without HELP and TYPE.
    std::map<std::string, double> scrape() {
        std::map<std::string, double> samples;
        const auto res = get("/metrics");
        EXPECT_TRUE(res);
        if (!res) return samples;
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(res->get_header_value("Content-Type"),
                  "text/plain; version=0.0.4; charset=utf-8");
        std::map<std::string, int> described;
        std::istringstream lines(res->body);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind("# HELP ", 0) == 0 || line.rfind("# TYPE ", 0) == 0) {
                std::istringstream words(line.substr(7));
                std::string family;
                words >> family;
                ++described[family];
                continue;
            }
            const auto space = line.rfind(' ');
            EXPECT_NE(space, std::string::npos) << line;
            if (space == std::string::npos) continue;
            const std::string key = line.substr(0, space);
            const std::string family = key.substr(0, key.find('{'));
            EXPECT_EQ(described[family], 2) << "no HELP and TYPE for " << family;
            EXPECT_EQ(family.find_first_not_of("abcdefghijklmnopqrstuvwxyz_"), std::string::npos)
                << line;
            samples[key] = std::stod(line.substr(space + 1));
        }
        return samples;
    }

    // Scrapes until `done` holds of a scrape; the figures are published a few times a second.
    std::map<std::string, double> scrape_until(
        const std::function<bool(std::map<std::string, double>&)>& done) {
        std::map<std::string, double> last;
        until([&] {
            last = scrape();
            return done(last);
        });
        return last;
    }
};

TEST_F(StatsTest, PlayersRoomsTrafficAndRefusalsAreScrapedInPrometheusText) {
    ASSERT_NE(server->stats_port(), 0);
    TestPlayer& a = add_player("Asha");
    TestPlayer& b = add_player("Bilal");
    create(a, "4821");
    join(b, "4821");
    TestPlayer& c = add_player("Chhaya");
    ASSERT_TRUE(c.client.join_room("nowhere"));
    ASSERT_TRUE(until([&] { return c.saw_prefix("join failed RoomNotFound"); }));
    auto& raw = add_raw();
    raw.send_bytes(std::vector<std::uint8_t>{0xc1});  // never valid MessagePack

    const auto s = scrape_until([](auto& m) {
        return m["manja_players"] == 4 &&
               m["manja_refusals_total{stage=\"message\",reason=\"malformed\"}"] == 1;
    });
    EXPECT_EQ(s.at("manja_players"), 4);
    EXPECT_EQ(s.at("manja_rooms"), 1);
    EXPECT_EQ(s.at("manja_refusals_total{stage=\"request\",reason=\"RoomNotFound\"}"), 1);
    EXPECT_EQ(s.at("manja_refusals_total{stage=\"connection\",reason=\"ServerFull\"}"), 0);
    EXPECT_EQ(s.at("manja_refusals_total{stage=\"handshake\",reason=\"attempt_rate\"}"), 0);
    EXPECT_GT(s.at("manja_messages_received_total"), 0);
    EXPECT_GT(s.at("manja_room_state_bytes"), 0);
    EXPECT_EQ(s.at("manja_memory_budget_bytes"), 512.0 * 1024 * 1024);
    EXPECT_EQ(s.at("manja_host_peers{host=\"0\"}"), 4);
    EXPECT_TRUE(s.contains("manja_queued_bytes"));
    EXPECT_TRUE(s.contains("manja_messages_received_per_second"));

    const auto other = get("/");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 404);
    EXPECT_EQ(other->body, "only /metrics is served here\n");
}

TEST(StatsEndpointTest, AnAddressThatCannotBeServedFailsTheStartWithTheReason) {
    ServerConfig c = loopback_config();
    c.stats_address = "192.0.2.1:9100";  // documentation range, never this machine's
    std::string error;
    EXPECT_FALSE(EmbeddedServer::start(c, error));
    EXPECT_EQ(error,
              "cannot serve stats on 192.0.2.1:9100 (not an address of this machine, or the "
              "port is in use)");
}

// A second listener on a port already served is refused, never handed half of its requests.
TEST(StatsEndpointTest, APortAlreadyServedIsRefusedNotShared) {
    std::string error;
    auto first = StatsEndpoint::start(
        "127.0.0.1", 0, [] { return std::string("first"); }, error);
    ASSERT_TRUE(first) << error;
    auto second = StatsEndpoint::start(
        "127.0.0.1", first->port(), [] { return std::string("second"); }, error);
    EXPECT_FALSE(second);
    EXPECT_NE(error.find("the port is in use"), std::string::npos) << error;
}

}  // namespace
}  // namespace manja::server
