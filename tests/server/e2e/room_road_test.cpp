// The road into an online room as players take it: two driver sessions on the home scene, each
// with its own room manager, meeting through one embedded server.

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
namespace {

namespace fs = std::filesystem;
using rooms::PhotonManager;

class RoomRoadTest : public testing::Test {
  protected:
    RoomRoadTest() {
        dir = fs::temp_directory_path() /
              ("manja-room-road-" + std::to_string(std::random_device{}()));
        std::string error;
        server = EmbeddedServer::start(error);
    }
    ~RoomRoadTest() override {
        players.clear();
        fs::remove_all(dir);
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
    static PhotonManager* manager(sim::SimSession& s) { return PhotonManager::of(s.world()); }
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
            for (auto& p : players) ask(*p, "frames 1");
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            for (auto& p : players) ask(*p, "frames 1");
        }
    }

    // The online entry of the mode select, as the player presses it.
    static void go_online(sim::SimSession& s) {
        press(s, "BT_HomeScreen_Play");
        press(s, "BT_M_Mode_Online");
    }

    fs::path dir;
    std::unique_ptr<EmbeddedServer> server;
    std::vector<std::unique_ptr<sim::SimSession>> players;
};

TEST_F(RoomRoadTest, RandomJoinCreatesThenTheSecondJoinsAndTheCountdownLoadsBothIntoTheMatch) {
    ASSERT_TRUE(server);
    sim::SimSession& a = player("Asha", 1);
    // A name with markup in it is shown as typed on the other client.
    sim::SimSession& b = player("<b>Bilal</b>", 2);

    go_online(a);
    EXPECT_EQ(pref::ONLINE_MODE.get(a.prefs()), 1);
    ASSERT_TRUE(until([&] { return client(a).in_room(); }));
    const std::string room = room_of(a);
    EXPECT_EQ(room.rfind("Room ", 0), 0u) << room;
    EXPECT_EQ(room.size(), 9u) << room;
    EXPECT_TRUE(client(a).is_master_client());
    // Alone in a public room: the wait for an opponent runs from 20 seconds.
    EXPECT_TRUE(manager(a)->joinTimerStart);
    EXPECT_GT(manager(a)->joinTimeValue, 19);
    const net::Room& r = *client(a).room();
    EXPECT_EQ(r.max_players, 2);
    EXPECT_EQ(r.lobby_properties,
              (std::vector<std::string>{"selectedKite_1", "selectedKite_2", "currentRoomTime",
                                        "MaxPingKey", "Avtar"}));
    EXPECT_EQ(r.properties.get_int(rooms::kRoomTimeMinutesProp), 2);
    EXPECT_EQ(r.properties.get_int(rooms::kRoomMaxPingProp), 500);

    go_online(b);
    ASSERT_TRUE(until([&] { return room_of(b) == room; }));
    EXPECT_FALSE(client(b).is_master_client());
    // Both see both players; the creator's wait stops.
    ASSERT_TRUE(until([&] {
        return manager(a)->playerListEntries && manager(a)->playerListEntries->size() == 2 &&
               manager(b)->playerListEntries && manager(b)->playerListEntries->size() == 2;
    }));
    EXPECT_FALSE(manager(a)->joinTimerStart);
    for (auto* s : {&a, &b}) {
        std::vector<std::string> names;
        for (const auto& [actor, e] : *manager(*s)->playerListEntries)
            if (!e->PlayerNameText->rich_text) names.push_back(e->PlayerNameText->text());
        EXPECT_EQ(names, (std::vector<std::string>{"Asha", "<b>Bilal</b>"}));
    }
    // Everyone ends with the last joiner's environment number.
    ASSERT_TRUE(until([&] {
        for (const auto& p : client(a).room()->players)
            if (p.properties.get_int(rooms::Player_Environment_ID, -1) !=
                manager(b)->Envi_Random_Val)
                return false;
        return true;
    }));

    // Both entries press ready by themselves; the master counts 3, 2, 1 and both load the match.
    ASSERT_TRUE(until([&] { return manager(a)->checkbothReady; }));
    EXPECT_NE(manager(a)->Countdown_TXT->text().find("GAME WILL START IN"), std::string::npos);
    ASSERT_TRUE(until(
        [&] { return scene(a) == "PlayArea_IND_Online" && scene(b) == "PlayArea_IND_Online"; }));
    frames(2);
    ASSERT_TRUE(client(a).room());
    EXPECT_FALSE(client(a).room()->is_open);
    EXPECT_FALSE(client(a).room()->is_visible);
    GameObject* state = a.world().find("State_TXT");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->get_component<ui::Text>()->text(), "MATCH STARTING");
}

TEST_F(RoomRoadTest, NamedAndPrivateRoomsRightCodeWrongCodeAndFullRoom) {
    ASSERT_TRUE(server);
    sim::SimSession& a = player("Asha");
    sim::SimSession& b = player("Bilal");
    sim::SimSession& c = player("Chirag");

    // A private room: the code is four digits, shown for sharing, and the room is not listed.
    press(a, "BT_HomeScreen_Play");
    press(a, "BT_M_Mode_PrivateRoom");
    press(a, "BT_Create_Private");
    ASSERT_TRUE(until([&] { return client(a).in_room(); }));
    const std::string code = room_of(a);
    ASSERT_EQ(code.size(), 4u);
    EXPECT_GE(std::stoi(code), 1000);
    EXPECT_FALSE(client(a).room()->is_visible);
    EXPECT_EQ(manager(a)->Room_Code_TXT->text(), code);
    EXPECT_FALSE(manager(a)->joinTimerStart);  // no wait in a private room

    // A wrong code says so, in the player's language, and joins nothing.
    pref::SELECTED_LANGUAGE.set(b.prefs(), 1);
    press(b, "BT_HomeScreen_Play");
    press(b, "BT_M_Mode_PrivateRoom");
    const std::string wrong = code == "9999" ? "1000" : std::to_string(std::stoi(code) + 1);
    type_into(b, "RoomCode_Input", wrong);
    press(b, "BT_Join_Code");
    ASSERT_TRUE(until([&] { return !manager(b)->Join_Private; }));
    EXPECT_EQ(manager(b)->Valid_info_TXT->text(), "POR FAVOR, INSIRA DETALHE VÁLIDO.");
    EXPECT_FALSE(client(b).in_room());

    // The right code joins (once the button is clickable again).
    until([&] { return manager(b)->JoinCodeButton->interactable; });
    type_into(b, "RoomCode_Input", code);
    press(b, "BT_Join_Code");
    ASSERT_TRUE(until([&] { return room_of(b) == code; }));

    // The room is full now: a third player's join by code is refused with the message.
    press(c, "BT_HomeScreen_Play");
    press(c, "BT_M_Mode_PrivateRoom");
    type_into(c, "RoomCode_Input", code);
    press(c, "BT_Join_Code");
    ASSERT_TRUE(until([&] { return !manager(c)->Join_Private; }));
    EXPECT_EQ(manager(c)->Valid_info_TXT->text(), "PLEASE ENTER VALID DETAIL.");
    EXPECT_FALSE(client(c).in_room());
    press(c, "BT_Close_Online");

    // A named public room: too short a name is refused; a listed name is taken.
    PhotonManager& mc = *manager(c);
    mc.BT_Create_Room();
    type_into(c, "RoomName_Input", "ab");
    mc.OnCreateRoomButtonClicked();
    EXPECT_EQ(mc.Valid_info_TXT->text(), "PLEASE ENTER VALID DETAIL.");
    EXPECT_FALSE(client(c).in_room());
    mc.PlayerDropdown->set_value(2);  // 6 players
    mc.TimeDropdown->set_value(1);    // 3 minutes
    type_into(c, "RoomName_Input", "Kite Club");
    mc.OnCreateRoomButtonClicked();
    ASSERT_TRUE(until([&] { return room_of(c) == "Kite Club"; }));
    EXPECT_EQ(client(c).room()->max_players, 6);
    EXPECT_EQ(client(c).room()->properties.get_int(rooms::kRoomTimeMinutesProp), 3);
    EXPECT_TRUE(mc.joinTimerStart);
}

TEST_F(RoomRoadTest, TheWaitRunsOutIntoTheOfflineRoomWhenOnlyOfflineEntriesAreListed) {
    ASSERT_TRUE(server);
    sim::SimSession& a = player("Asha", 1);
    go_online(a);
    ASSERT_TRUE(until([&] { return client(a).in_room(); }));
    PhotonManager& m = *manager(a);
    const std::string own = room_of(a);
    // Only the invented rooms are listed (and never our own room, were it listed).
    for (const auto& [name, entry] : m.roomListEntries) {
        EXPECT_EQ(entry->mode, rooms::Mode::offline) << name;
        EXPECT_NE(name, own);
    }
    EXPECT_FALSE(m.roomListEntries.empty());
    ASSERT_TRUE(until([&] { return pref::OFFLINE_ROOM_JOIN.get(a.prefs()) == 1; }));
    // Our own room is left, not kept open as a ghost in the lobby.
    ASSERT_TRUE(until([&] { return !client(a).in_room(); }));
    const std::string ai = pref::OFFLINE_AI_NAME.get(a.prefs());
    EXPECT_FALSE(ai.empty());
    EXPECT_GE(pref::OFFLINE_AI_AVTAR_ID.get(a.prefs()), 0);
    EXPECT_LE(pref::OFFLINE_AI_AVTAR_ID.get(a.prefs()), 3);
    // Mode 1 meets an opponent from the mode-2 names.
    const auto& pool = rooms::playerNameRandomListPakistan;
    EXPECT_NE(std::find(pool.begin(), pool.end(), ai), pool.end()) << ai;
    ASSERT_TRUE(until([&] { return scene(a) == "Loading"; }));
}

TEST_F(RoomRoadTest, TheWaitRunsOutIntoAnotherOpenRoomAfterLeavingOurOwn) {
    ASSERT_TRUE(server);
    sim::SimSession& a = player("Asha");
    sim::SimSession& b = player("Bilal");
    PhotonManager& ma = *manager(a);
    PhotonManager& mb = *manager(b);
    // No invented rooms for Asha, so the only pick is Bilal's room.
    ma.randomFiveRooms.clear();
    ma.ClearRoomListView();
    mb.BT_Create_Room();
    type_into(b, "RoomName_Input", "Rooftop");
    mb.OnCreateRoomButtonClicked();
    ASSERT_TRUE(until([&] { return room_of(b) == "Rooftop"; }));
    mb.joinTimeValue = 1000;  // Bilal keeps waiting

    press(a, "BT_HomeScreen_Play");
    ma.BT_Join_Room();
    ASSERT_TRUE(until([&] { return ma.roomListEntries.contains("Rooftop"); }));
    ma.BT_Create_Room();
    type_into(a, "RoomName_Input", "Asha Room");
    ma.OnCreateRoomButtonClicked();
    ASSERT_TRUE(until([&] { return room_of(a) == "Asha Room"; }));
    ASSERT_TRUE(ma.joinTimerStart);
    EXPECT_EQ(ma.own_room(), "Asha Room");
    ma.joinTimeValue = 0.01f;
    ASSERT_TRUE(until([&] { return room_of(a) == "Rooftop"; }));
    EXPECT_EQ(pref::OFFLINE_ROOM_JOIN.get(a.prefs()), 0);
    ASSERT_TRUE(until([&] { return client(b).room()->player_count() == 2; }));
}

TEST_F(RoomRoadTest, ARefusedJoinAtTheEndOfTheWaitFallsBackToTheOfflineRoom) {
    ASSERT_TRUE(server);
    sim::SimSession& a = player("Asha");
    sim::SimSession& b = player("Bilal");
    PhotonManager& ma = *manager(a);
    ma.randomFiveRooms.clear();
    ma.ClearRoomListView();
    manager(b)->BT_Create_Room();
    type_into(b, "RoomName_Input", "Rooftop");
    manager(b)->OnCreateRoomButtonClicked();
    ASSERT_TRUE(until([&] { return room_of(b) == "Rooftop"; }));
    press(a, "BT_HomeScreen_Play");
    ma.BT_Join_Room();
    ASSERT_TRUE(until([&] { return ma.roomListEntries.contains("Rooftop"); }));
    type_into(a, "RoomName_Input", "Asha Room");
    ma.OnCreateRoomButtonClicked();
    ASSERT_TRUE(until([&] { return room_of(a) == "Asha Room"; }));
    // The listed room goes away before the wait ends: the join is refused.
    client(b).leave_room();
    ASSERT_TRUE(until([&] { return !client(b).in_room(); }));
    ma.joinTimeValue = 0.01f;
    ASSERT_TRUE(until([&] { return pref::OFFLINE_ROOM_JOIN.get(a.prefs()) == 1; }));
    EXPECT_FALSE(client(a).in_room());
    ASSERT_TRUE(until([&] { return scene(a) == "Loading"; }));
}

TEST_F(RoomRoadTest, WhenTheMasterLeavesMidCountdownTheOtherTakesItsPlaceAndIsReadyAgain) {
    ASSERT_TRUE(server);
    sim::SimSession& a = player("Asha");
    sim::SimSession& b = player("Bilal");
    go_online(b);
    ASSERT_TRUE(until([&] { return client(b).in_room(); }));
    const std::string room = room_of(b);
    go_online(a);
    ASSERT_TRUE(until([&] { return room_of(a) == room && manager(b)->checkbothReady; }));
    PhotonManager& m = *manager(a);
    client(b).leave_room();
    // The countdown ends with one player and no match; Asha's entry moves into the master's
    // place, she waits for a new opponent, and her ready flag is taken back.
    ASSERT_TRUE(until([&] {
        const net::Player& me = client(a).local_player();
        return client(a).is_master_client() && m.joinTimerStart && !m.checkbothReady &&
               me.properties.get<bool>(rooms::kPlayerReadyProp) == std::optional<bool>(false);
    }));
    ASSERT_TRUE(until([&] { return m.BackButton->active_self(); }));
    EXPECT_EQ(scene(a), "HomeScreen");
    ASSERT_TRUE(m.playerListEntries);
    ASSERT_EQ(m.playerListEntries->size(), 1u);
    auto* rt = m.playerListEntries->begin()->second->get_component<ui::RectTransform>();
    until([&] { return rt->anchored_position.x == m.right.x; }, 2);
    EXPECT_EQ(rt->anchored_position, m.right);
    EXPECT_TRUE(m.Wait_Join_Demo_Player->active_self());
    m.joinTimeValue = 1000;

    // A new opponent: Asha is ready again by herself and both go to the match.
    sim::SimSession& c = player("Chirag");
    go_online(c);
    ASSERT_TRUE(until([&] { return room_of(c) == room; }));
    ASSERT_TRUE(until(
        [&] { return scene(a) == "PlayArea_IND_Online" && scene(c) == "PlayArea_IND_Online"; }));
}

TEST_F(RoomRoadTest, APrivateRoomWhoseDrawnCodeIsTakenTriesAnotherCode) {
    ASSERT_TRUE(server);
    sim::SimSession& a = player("Asha");
    sim::SimSession& b = player("Bilal");
    // The code Bilal is about to draw is already a room.
    Random next = b.world().random();
    const std::string taken = std::to_string(rooms::draw_room_code(next));
    ASSERT_TRUE(client(a).create_room(taken, rooms::game_room_options(2, false, 2, 500, {})));
    ASSERT_TRUE(until([&] { return room_of(a) == taken; }));

    press(b, "BT_HomeScreen_Play");
    press(b, "BT_M_Mode_PrivateRoom");
    press(b, "BT_Create_Private");
    ASSERT_TRUE(until([&] { return client(b).in_room(); }));
    const std::string code = room_of(b);
    EXPECT_NE(code, taken);
    EXPECT_EQ(code.size(), 4u);
    EXPECT_EQ(manager(b)->Room_Code_TXT->text(), code);
}

}  // namespace
}  // namespace manja::server
