/*
 * Drives whole game sessions through text commands and waits in real time for what the network
 * brings back. A test adds sessions with player(), acts on them with ask() and press(), then polls
 * with until(), which steps the sessions together so that one can react to another. The accounts
 * address travels in an environment variable set by the constructor, before a session exists. A
 * game server has to be started before player(), because a session is given the server's address
 * only when it is built.
 */
#pragma once
// Players of the home scene as the driver runs them (every real scene and service), meeting
// through one embedded game server and a stand-in accounts service on loopback.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/manja-sim/sim_session.hpp"
#include "platform/core/world.hpp"
#include "platform/net/net_client.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "server/embedded_server.hpp"
#include "social/account_service.hpp"
#include "social/chat_status_manager.hpp"
#include "social/facebook_manager.hpp"
#include "social/token_file.hpp"
#include "tests/social/fake_accounts.hpp"

namespace manja::testing {

class SocialRoad : public ::testing::Test {
  protected:
    SocialRoad() {
        dir = std::filesystem::temp_directory_path() /
              ("manja-social-" + std::to_string(std::random_device{}()));
        ::setenv(social::AccountService::kUrlSetting, accounts.base().c_str(), 1);
    }
    // Sessions go first, while the server they talk to still runs. Both are dropped by hand
    // because the members would otherwise outlive this body, and the folder is removed here.
    ~SocialRoad() override {
        players.clear();
        server.reset();
        ::unsetenv(social::AccountService::kUrlSetting);
        std::filesystem::remove_all(dir);
    }

    // A failed ASSERT returns from this helper only, so the calling test goes on with a null
    // server.
    void start_game_server() {
        std::string error;
        // The rooms only: the accounts are the stand-in's.
        server = server::EmbeddedServer::start(server::loopback_config(), error);
        ASSERT_TRUE(server) << error;
    }

    std::filesystem::path data_of(std::size_t n) const {
        return dir / ("player" + std::to_string(n));
    }

    // A player on the home screen past the first-run dialogs; with `account_id`, logged in to
    // that account by a login of an earlier run (its token kept in the data folder).
    sim::SimSession& player(const std::string& nick, const std::string& account_id = "") {
        // The count before the push is the new player's index: the first gets player0, the second
        // player1.
        const std::filesystem::path data = data_of(players.size());
        std::filesystem::create_directories(data);
        if (!account_id.empty()) {
            std::string error;
            // The token has to be in the folder before the session is built on it, as it would be
            // after an earlier run.
            social::write_token(data / social::kTokenFileName,
                                {accounts.token_for(account_id), account_id, 0}, error);
        }
        sim::SimOptions o;
        o.data_dir = data.string();
        o.clock = "2026-12-21T10:00:00";
        // The fixed clock and seed make runs repeatable, while players still differ: the first is
        // seeded with 11, the second with 12.
        o.seed = static_cast<std::uint32_t>(players.size() + 11);
        if (server) o.server = server->address();
        players.push_back(std::make_unique<sim::SimSession>(o));
        sim::SimSession& s = *players.back();
        // The first start writes the first-run values; the player's own come after it.
        ask(s, "load HomeScreen");
        ask(s, "frames 2");
        s.prefs().set_int("MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW", 100);
        s.prefs().set_int("FIRST_TIME_SELECT_COUNTRY", 100);
        s.prefs().set_string("MAIN_Player_NAME", nick);
        if (!account_id.empty()) s.prefs().set_string("LoggedType", "Facebook");
        // The second load starts the scene again with the preferences just written.
        ask(s, "load HomeScreen");
        ask(s, "frames 2");
        return s;
    }

    // Joins the output pieces without separators, so callers search the result for a fragment.
    static std::string ask(sim::SimSession& s, const std::string& line) {
        std::vector<std::string> out;
        s.run(line, out);
        std::string all;
        for (const auto& o : out) all += o;
        return all;
    }
    static void press(sim::SimSession& s, const std::string& button) {
        const std::string out = ask(s, "click " + button);
        EXPECT_EQ(out.find("error"), std::string::npos) << button << ": " << out;
    }
    // An object of that name without a Text does not end the search. The marker returned on a miss
    // names the object, so a failed comparison explains itself.
    static std::string text(sim::SimSession& s, const std::string& name) {
        for (const auto& o : s.world().objects()) {
            if (o->name() == name && !o->destroy_pending()) {
                if (auto* t = o->get_component<ui::Text>()) return t->text();
            }
        }
        return "<no text " + name + ">";
    }
    static bool shown(sim::SimSession& s, const std::string& name) {
        GameObject* o = s.world().find(name);
        return o != nullptr;
    }
    static GameObject* object(sim::SimSession& s, const std::string& name) {
        for (const auto& o : s.world().objects()) {
            if (o->name() == name && !o->destroy_pending()) return o.get();
        }
        return nullptr;
    }
    static net::NetClient& client(sim::SimSession& s) {
        return s.world().services().get<net::NetClient>();
    }
    // Empty also when the client holds a room but is not in it.
    static std::string room_of(sim::SimSession& s) {
        const net::Room* r = client(s).room();
        return r && client(s).in_room() ? r->name : "";
    }
    static social::Facebook_Manager* account(sim::SimSession& s) {
        return social::Facebook_Manager::of(s.world());
    }
    static bool chatting(sim::SimSession& s) {
        auto* chat = social::Chat_Status_Manager::of(s.world());
        return chat && chat->chatClient && chat->chatClient->connected();
    }

    // Every player a frame at a time until `done` or the wall clock runs out.
    bool until(const std::function<bool()>& done, double seconds = 10) {
        // The deadline is real time, while the frames advance the sessions. A condition that
        // already holds returns true without running a frame.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            for (auto& p : players) ask(*p, "frames 1");
            // Gives the servers real time to answer between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    std::filesystem::path dir;
    FakeAccounts accounts;
    std::unique_ptr<server::EmbeddedServer> server;
    // Held by pointer, so a reference returned by player() stays valid when the vector grows.
    std::vector<std::unique_ptr<sim::SimSession>> players;
};

}  // namespace manja::testing
