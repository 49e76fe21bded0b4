#pragma once
// Players of the headless driver, in one process, on the home screen with their own room
// managers, meeting through one embedded server; the helpers play them as a player would.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

#include "app/manja-sim/sim_session.hpp"
#include "platform/core/random.hpp"
#include "platform/core/world.hpp"
#include "platform/net/net_client.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "rooms/photon_manager.hpp"
#include "rooms/player_list_custom.hpp"
#include "rooms/room_keys.hpp"
#include "rooms/room_list_entry.hpp"
#include "rooms/room_names.hpp"
#include "rooms/room_properties.hpp"
#include "server/embedded_server.hpp"
#include "state/pref_keys.hpp"

namespace manja::server {

class RoomRoadFixture : public testing::Test {
  protected:
    explicit RoomRoadFixture(const std::string& prefix = "manja-room-road-") {
        dir = std::filesystem::temp_directory_path() /
              (prefix + std::to_string(std::random_device{}()));
        std::string error;
        server = EmbeddedServer::start(error);
    }
    ~RoomRoadFixture() override {
        players.clear();
        std::filesystem::remove_all(dir);
    }

    // A player on the home screen, named, past the first-run dialogs, connected.
    sim::SimSession& player(const std::string& nick, int mode = 1) {
        sim::SimOptions o;
        o.data_dir = (dir / ("player" + std::to_string(players.size()))).string();
        o.clock = "2026-12-21T10:00:00";
        o.seed = static_cast<std::uint32_t>(players.size() + 7);
        o.server = server->address();
        players.push_back(std::make_unique<sim::SimSession>(o));
        sim::SimSession& s = *players.back();
        ask(s, "load HomeScreen");
        ask(s, "frames 2");
        pref::IND_PAK_MODE_SELECT.set(s.prefs(), mode);
        // The first-run dialogs: a guest, and the name.
        press(s, "BT_Login_Guest");
        type_into(s, "PlayerName_Input", nick);
        press(s, "BT_Name_Submit");
        EXPECT_TRUE(until([&] { return manager(s) && client(s).connected(); })) << nick;
        return s;
    }

    static std::string ask(sim::SimSession& s, const std::string& line) {
        std::vector<std::string> out;
        s.run(line, out);
        std::string all;
        for (const auto& o : out) all += o;
        return all;
    }
    static rooms::PhotonManager* manager(sim::SimSession& s) {
        return rooms::PhotonManager::of(s.world());
    }
    static net::NetClient& client(sim::SimSession& s) {
        return s.world().services().get<net::NetClient>();
    }
    static std::string scene(sim::SimSession& s) { return s.world().scenes().active_scene(); }
    static std::string room_of(sim::SimSession& s) {
        const net::Room* r = client(s).room();
        return r && client(s).in_room() ? r->name : "";
    }
    static void press(sim::SimSession& s, const std::string& button) {
        const std::string out = ask(s, "click " + button);
        EXPECT_EQ(out.find("error"), std::string::npos) << button << ": " << out;
    }
    static void type_into(sim::SimSession& s, const std::string& field, const std::string& text) {
        // Fields of a hidden pane too: the manager reads them whether shown or not.
        GameObject* o = nullptr;
        for (const auto& obj : s.world().objects()) {
            if (obj->name() == field && obj->get_component<ui::InputField>()) o = obj.get();
        }
        ASSERT_NE(o, nullptr) << field;
        o->get_component<ui::InputField>()->set_text(text);
    }

    // Every session a frame at a time (game time runs faster than the wall clock here), until
    // `done` holds or the wall clock runs out.
    bool until(const std::function<bool()>& done, double seconds = 15) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            for (auto& p : players) frame(*p);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            for (auto& p : players) frame(*p);
        }
    }
    // One frame of one session; a fixture whose sessions share class-wide state swaps it here.
    virtual void frame(sim::SimSession& s) { ask(s, "frames 1"); }

    // The online entry of the mode select, as the player presses it.
    static void go_online(sim::SimSession& s) {
        press(s, "BT_HomeScreen_Play");
        press(s, "BT_M_Mode_Online");
    }

    std::filesystem::path dir;
    std::unique_ptr<EmbeddedServer> server;
    std::vector<std::unique_ptr<sim::SimSession>> players;
};

}  // namespace manja::server
