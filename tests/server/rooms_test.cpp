// Rooms on a real server: random join, create, join by name, the players each client sees,
// properties written for another player, the master client passing on, and the lobby's list.

#include <algorithm>

#include "tests/server/loopback_fixture.hpp"

namespace manja::server {
namespace {

using testing_support::Events;
using testing_support::LoopbackTest;
using testing_support::TestPlayer;

class RoomsTest : public LoopbackTest {};

TEST_F(RoomsTest, RandomJoinFailsThenTheCreatedRoomHoldsTheCreatorAsMaster) {
    TestPlayer& a = add_player("Asha");
    ASSERT_TRUE(a.client.join_lobby());
    ASSERT_TRUE(until([&] { return a.saw("room list"); }));
    EXPECT_EQ(a.take(), (Events{"joined lobby", "room list"}));

    ASSERT_TRUE(a.client.join_random_room());
    ASSERT_TRUE(until([&] { return !a.events.empty(); }));
    EXPECT_EQ(a.take(), (Events{"random failed NoRoomAvailable: no open room to join"}));
    EXPECT_TRUE(a.client.in_lobby());

    create(a, "Room 4821");
    EXPECT_EQ(a.take(), (Events{"created room", "joined room"}));
    const net::Room* room = a.client.room();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->name, "Room 4821");
    EXPECT_EQ(room->max_players, 2);
    ASSERT_EQ(room->players.size(), 1u);
    EXPECT_EQ(a.client.local_player().actor_number, 1);
    EXPECT_TRUE(a.client.is_master_client());
    EXPECT_EQ(room->properties.get_int("MaxPingKey"), 500);
}

TEST_F(RoomsTest, ASecondPlayerSeesBothPlayersWithActorNumbersAndTheMaster) {
    TestPlayer& a = add_player("Asha");
    TestPlayer& b = add_player("Bilal");
    a.client.set_local_player_properties({{"Avtar", 3}, {"Country", 1}});
    create(a, "4821");
    b.client.set_local_player_properties({{"Avtar", 2}, {"Country", 2}});
    join(b, "4821");
    ASSERT_TRUE(until([&] { return a.saw("entered 2"); }));

    for (TestPlayer* p : {&a, &b}) {
        const net::Room* room = p->client.room();
        ASSERT_NE(room, nullptr);
        ASSERT_EQ(room->players.size(), 2u);
        const net::Player* first = room->find_player(1);
        const net::Player* second = room->find_player(2);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->nick_name, "Asha");
        EXPECT_TRUE(first->is_master_client);
        EXPECT_EQ(first->properties.get_int("Avtar"), 3);
        EXPECT_EQ(second->nick_name, "Bilal");
        EXPECT_FALSE(second->is_master_client);
        EXPECT_EQ(second->properties.get_int("Country"), 2);
        EXPECT_EQ(first->is_local, p == &a);
        EXPECT_EQ(second->is_local, p == &b);
    }
    EXPECT_EQ(b.take(), (Events{"joined room"}));
    EXPECT_EQ(b.client.master_client(), net::PlayerRef{1});
}

TEST_F(RoomsTest, JoinAndCreateFailuresComeWithACodeAndAMessage) {
    TestPlayer& a = add_player("Asha");
    TestPlayer& b = add_player("Bilal");
    TestPlayer& c = add_player("Chhaya");
    create(a, "Full", 2);
    join(b, "Full");
    TestPlayer& d = add_player("Deepak");
    create(d, "Shut", 2);
    d.client.set_room_open(false);
    settle(0.05);
    c.take();

    struct Case {
        std::function<bool()> request;
        std::string expected;
    };
    const Case cases[] = {
        {[&] { return c.client.join_room("Nowhere"); },
         "join failed RoomNotFound: no room named \"Nowhere\""},
        {[&] { return c.client.join_room("Full"); },
         "join failed RoomFull: room \"Full\" is full (2 of 2)"},
        {[&] { return c.client.join_room("Shut"); },
         "join failed RoomClosed: room \"Shut\" is closed"},
        {[&] { return c.client.create_room("Full", {}); },
         "create failed RoomNameTaken: a room named \"Full\" exists"},
        {[&] { return c.client.create_room("", {}); },
         "create failed InvalidRequest: room name is empty"},
    };
    for (const Case& k : cases) {
        ASSERT_TRUE(k.request());
        ASSERT_TRUE(until([&] { return !c.events.empty(); })) << k.expected;
        EXPECT_EQ(c.take(), (Events{k.expected}));
        EXPECT_EQ(c.client.state(), net::ClientState::ConnectedToMaster);
    }
}

TEST_F(RoomsTest, PropertiesWrittenForAnotherPlayerReachEveryone) {
    TestPlayer& a = add_player("Asha");
    TestPlayer& b = add_player("Bilal");
    create(a, "4821");
    join(b, "4821");
    ASSERT_TRUE(until([&] { return a.saw("entered 2"); }));
    a.take();
    b.take();

    // The joiner writes its environment number into every player present (itself too).
    ASSERT_TRUE(b.client.set_player_properties(net::PlayerRef{1}, {{"Environ_id", 2}}));
    ASSERT_TRUE(b.client.set_local_player_properties({{"Environ_id", 2}}));
    ASSERT_TRUE(a.client.set_room_properties({{"RoomTime", 123.5f}}));
    // Writes of one client arrive in order; the two clients' writes may interleave.
    const Events expected{"player 1 {Environ_id=2}", "player 2 {Environ_id=2}",
                          "room {RoomTime=123.5}"};
    ASSERT_TRUE(until([&] { return a.events.size() >= 3 && b.events.size() >= 3; }));
    for (TestPlayer* p : {&a, &b}) {
        Events got = p->take();
        EXPECT_LT(std::find(got.begin(), got.end(), expected[0]),
                  std::find(got.begin(), got.end(), expected[1]));
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected);
    }
    EXPECT_EQ(a.client.room()->find_player(1)->properties.get_int("Environ_id"), 2);
    EXPECT_EQ(a.client.room()->properties.get_float("RoomTime"), 123.5f);

    // Writing what is already held changes nothing and tells nobody.
    ASSERT_TRUE(a.client.set_local_player_properties({{"Environ_id", 2}}));
    settle();
    EXPECT_TRUE(a.events.empty());
    EXPECT_TRUE(b.events.empty());
}

TEST_F(RoomsTest, WhenTheMasterLeavesTheOtherPlayerTakesOver) {
    TestPlayer& a = add_player("Asha");
    TestPlayer& b = add_player("Bilal");
    TestPlayer& c = add_player("Chhaya");
    create(a, "4821", 3);
    join(b, "4821");
    join(c, "4821");
    ASSERT_TRUE(until([&] { return a.saw("entered 3") && b.saw("entered 3"); }));
    b.take();
    c.take();

    ASSERT_TRUE(a.client.leave_room());
    // The leaver is back on the master server only once the server has answered.
    ASSERT_TRUE(until([&] {
        return a.client.state() == net::ClientState::ConnectedToMaster && b.saw("master 2") &&
               c.saw("master 2");
    }));
    EXPECT_EQ(b.take(), (Events{"left 1", "master 2"}));
    EXPECT_EQ(c.take(), (Events{"left 1", "master 2"}));
    EXPECT_TRUE(b.client.is_master_client());
    EXPECT_FALSE(c.client.is_master_client());
    EXPECT_EQ(c.client.room()->players.size(), 2u);
    EXPECT_EQ(a.client.state(), net::ClientState::ConnectedToMaster);

    // A player who drops off without a word leaves the same way.
    b.client.disconnect();
    ASSERT_TRUE(until([&] { return c.saw("master 3"); }));
    EXPECT_EQ(c.take(), (Events{"left 2", "master 3"}));
    EXPECT_TRUE(c.client.is_master_client());
}

TEST_F(RoomsTest, TheLobbyListsOnlyOpenVisibleRoomsWithTheirLobbyKeysInOrder) {
    TestPlayer& a = add_player("Asha");
    TestPlayer& b = add_player("Bilal");
    TestPlayer& early = add_player("Early");
    TestPlayer& watcher = add_player("Watcher");
    ASSERT_TRUE(early.client.join_lobby());
    ASSERT_TRUE(until([&] { return early.saw("room list"); }));
    create(a, "Public");
    create(b, "1234", 2, false);  // a private room: joinable by code, never listed
    // The server pushes list changes to the lobby at intervals: once a member of the lobby has
    // had the new room, no change is pending, so the watcher's first list is the whole list
    // alone and each later list holds only what changed after it.
    ASSERT_TRUE(until([&] {
        return std::any_of(early.room_lists.begin(), early.room_lists.end(),
                           [](const net::RoomInfo& r) { return r.name == "Public"; });
    }));
    ASSERT_TRUE(watcher.client.join_lobby());
    ASSERT_TRUE(until([&] { return watcher.saw("room list"); }));

    ASSERT_EQ(watcher.room_lists.size(), 1u);
    const net::RoomInfo& listed = watcher.room_lists[0];
    EXPECT_EQ(listed.name, "Public");
    EXPECT_EQ(listed.player_count, 1);
    EXPECT_EQ(listed.max_players, 2);
    EXPECT_FALSE(listed.removed);
    EXPECT_EQ(listed.lobby_properties,
              (std::vector<std::string>{"selectedKite_1", "selectedKite_2", "currentRoomTime",
                                        "MaxPingKey", "Avtar"}));
    EXPECT_EQ(listed.properties.size(), 5u);  // "RoomTime" is not lobby-visible
    EXPECT_EQ(listed.properties.get_int("currentRoomTime"), 2);
    EXPECT_EQ(listed.properties.get_int("selectedKite_1"), 4);

    // A player joining changes the count; closing the room takes it off the list.
    watcher.room_lists.clear();
    TestPlayer& c = add_player("Chhaya");
    join(c, "Public");
    ASSERT_TRUE(until([&] { return !watcher.room_lists.empty(); }));
    EXPECT_EQ(watcher.room_lists.back().player_count, 2);
    watcher.room_lists.clear();
    a.client.set_room_open(false);
    a.client.set_room_visible(false);
    ASSERT_TRUE(
        until([&] { return !watcher.room_lists.empty() && watcher.room_lists.back().removed; }));
    EXPECT_EQ(watcher.room_lists.back().name, "Public");

    // The hidden room never showed; an emptied listed room goes with a removed mark.
    for (const auto& r : watcher.room_lists) EXPECT_NE(r.name, "1234");
    TestPlayer& d = add_player("Deepak");
    create(d, "Later");
    ASSERT_TRUE(until(
        [&] { return !watcher.room_lists.empty() && watcher.room_lists.back().name == "Later"; }));
    EXPECT_FALSE(watcher.room_lists.back().removed);
    ASSERT_TRUE(d.client.leave_room());
    ASSERT_TRUE(until([&] { return watcher.room_lists.back().removed; }));
    EXPECT_EQ(watcher.room_lists.back().name, "Later");
}

}  // namespace
}  // namespace manja::server
