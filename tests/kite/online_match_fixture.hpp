#pragma once
// Two (or more) players of an online match meeting through a real manja-server on loopback, paced
// by the real clock. Every player creates its player object through the template and the
// network.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.hpp"
#include "server/embedded_server.hpp"
#include "server/server_config.hpp"
#include "tests/kite/online_match_players.hpp"

namespace manja::kite::testing {

class OnlineMatchTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        log::set_min_level(log::Level::Warning);
        // The server keeps its records in a folder of this test's own, not the user's.
        data_ = std::filesystem::temp_directory_path() /
                ("manja-online-kite-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data_);
        server::ServerConfig config = server::loopback_config();
        config.accounts.database = (data_ / "accounts.sqlite3").string();
        std::string error;
        server_ = server::EmbeddedServer::start(config, error);
        ASSERT_TRUE(server_) << error;
    }
    void TearDown() override {
        players_.clear();
        server_.reset();
        ClassWide{}.restore();
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
        log::set_min_level(log::Level::Info);
    }

    MatchPlayer& add_player(const std::string& nick) {
        players_.push_back(std::make_unique<MatchPlayer>(server_->address(), nick));
        MatchPlayer& p = *players_.back();
        EXPECT_TRUE(p.client->connect(std::string(net::protocol::kGameVersion), nick));
        EXPECT_TRUE(until([&] { return p.client->connected(); })) << nick;
        return p;
    }

    // One frame of every world at the pace of the real clock, which the server time follows:
    // `each` runs in every world's frame, with its fields in place, before the world steps.
    void frame(const std::function<void(MatchPlayer&)>& each = {}) {
        next_frame_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(kFrame));
        const auto now = std::chrono::steady_clock::now();
        if (next_frame_ < now) next_frame_ = now;
        std::this_thread::sleep_until(next_frame_);
        for (auto& p : players_) {
            p->as([&] {
                p->client->service();
                if (each) each(*p);
                p->world.step_frame(kFrame);
            });
        }
    }
    void play(double seconds, const std::function<void(MatchPlayer&)>& each = {}) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) frame(each);
    }
    bool until(const std::function<bool()>& done, double seconds = 10,
               const std::function<void(MatchPlayer&)>& each = {}) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            frame(each);
            if (done()) return true;
        }
        return false;
    }

    // The first player creates the room, the others join; the first `flying` players then
    // create their player objects at their slots (the master at 0, the others from 1) and every
    // stage lists them.
    void start_match(int players = 2, int flying = 2) {
        static constexpr const char* kNames[] = {"Asha", "Bilal", "Chhaya"};
        std::vector<MatchPlayer*> ps;
        for (int i = 0; i < players; ++i) ps.push_back(&add_player(kNames[i % 3]));
        net::RoomOptions o;
        o.max_players = static_cast<std::uint8_t>(players + 1);
        ASSERT_TRUE(ps[0]->client->create_room("4821", o));
        ASSERT_TRUE(until([&] { return ps[0]->client->in_room(); }));
        for (int i = 1; i < players; ++i) {
            ASSERT_TRUE(ps[static_cast<std::size_t>(i)]->client->join_room("4821"));
        }
        ASSERT_TRUE(until([&] {
            for (auto* p : ps) {
                if (!p->client->in_room() ||
                    p->client->room()->players.size() != static_cast<std::size_t>(players)) {
                    return false;
                }
            }
            return true;
        }));
        for (int i = 0; i < flying; ++i) spawn(*ps[static_cast<std::size_t>(i)], i);
        ASSERT_TRUE(until([&] {
            for (auto* p : ps) {
                for (int i = 0; i < flying; ++i) {
                    if (!p->player_object(ps[static_cast<std::size_t>(i)]->me().actor_number)) {
                        return false;
                    }
                }
            }
            return true;
        }));
        for (auto* p : ps) list_players(*p);
    }

    void spawn(MatchPlayer& p, int slot) {
        p.as([&] {
            p.links->Span_ID = slot;
            const Transform& at = p.links->Player_POS[static_cast<std::size_t>(slot)]->transform();
            ASSERT_TRUE(
                p.client->instantiate(scenes::kOnlinePlayerTemplate, at.position(), at.rotation()));
            rooms::ScoreExtensions::SetPosition(*p.client, p.me(), slot);
        });
    }

    // As the manager's "getPlayer" does: the roots of every string tagged "Player".
    void list_players(MatchPlayer& p) {
        p.links->all_player.clear();
        for (GameObject* o : p.world.find_all_with_tag("Player")) {
            p.links->all_player.push_back(&o->transform().root().game_object());
        }
    }

    MatchPlayer& player(std::size_t i) { return *players_[i]; }

    std::filesystem::path data_;
    std::unique_ptr<server::EmbeddedServer> server_;
    std::vector<std::unique_ptr<MatchPlayer>> players_;
    std::chrono::steady_clock::time_point next_frame_ = std::chrono::steady_clock::now();
};

}  // namespace manja::kite::testing
