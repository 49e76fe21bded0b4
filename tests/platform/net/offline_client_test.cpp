/*
 * Exercises a network client that answers its own requests, with no server involved. A call
 * returns at once with accepted or refused, while the notification it leads to waits for
 * service(), so the tests request, service, then compare what was recorded. The fixture writes
 * notifications as strings into one list, which lets a single assertion check both order and
 * content. take() empties that list between steps; without it, older entries would turn up in the
 * next comparison. State read directly from the client shows what changes before service() and
 * what only after.
 */
#include "platform/net/offline_net_client.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/net/network_view.hpp"

namespace manja::net {
namespace {

using Events = std::vector<std::string>;

// A client on a hand-driven clock, with every notification written down as it arrives.
class OfflineClientTest : public testing::Test {
  protected:
    // Subscribes the recorders before a test body runs, so nothing it provokes is missed. The text
    // keeps what tells two notifications apart, such as the error name or the changed keys, so a
    // wrong property set shows up as a wrong string in place of "player 1 {score=0}".
    OfflineClientTest() {
        world.services().provide<NetClient>(&client);
        client.connected_to_master.subscribe([this] { events.push_back("connected"); });
        client.joined_lobby.subscribe([this] { events.push_back("joined lobby"); });
        client.left_lobby.subscribe([this] { events.push_back("left lobby"); });
        client.room_list_updated.subscribe([this](const std::vector<RoomInfo>& rooms) {
            events.push_back("room list " + std::to_string(rooms.size()));
        });
        client.created_room.subscribe([this] { events.push_back("created room"); });
        client.joined_room.subscribe([this] { events.push_back("joined room"); });
        client.left_room.subscribe([this] { events.push_back("left room"); });
        client.create_room_failed.subscribe([this](ErrorCode code, const std::string& text) {
            events.push_back("create failed " + std::string(error_name(code)) + ": " + text);
        });
        client.join_room_failed.subscribe([this](ErrorCode code, const std::string& text) {
            events.push_back("join failed " + std::string(error_name(code)) + ": " + text);
        });
        client.join_random_failed.subscribe([this](ErrorCode code, const std::string& text) {
            events.push_back("random failed " + std::string(error_name(code)) + ": " + text);
        });
        client.player_properties_changed.subscribe([this](const Player& p,
                                                          const PropertySet& changed) {
            events.push_back("player " + std::to_string(p.actor_number) + " " + describe(changed));
        });
        client.room_properties_changed.subscribe(
            [this](const PropertySet& changed) { events.push_back("room " + describe(changed)); });
        client.disconnected.subscribe([this](DisconnectCause cause) {
            events.push_back("disconnected " + std::string(cause_name(cause)));
        });
    }

    Events take() { return std::exchange(events, {}); }

    // Connected and in the lobby, with the notifications so far consumed.
    void reach_lobby() {
        // A failed ASSERT ends only this helper, not the test that called it, so the test body
        // would run on with a client outside the lobby.
        ASSERT_TRUE(client.connect("1.0", "Asha"));
        client.service();
        ASSERT_TRUE(client.join_lobby());
        client.service();
        take();
    }

    // Needs a connected client with no request pending. The room starts with currentRoomTime=2,
    // which later writes are compared against. Everything delivered here is discarded, so
    // notifications a test wants to see must be provoked after this call.
    void create_room(const std::string& name = "1234") {
        RoomOptions options;
        options.max_players = 2;
        options.custom_properties = {{"currentRoomTime", 2}, {"MaxPingKey", 500}};
        options.lobby_properties = {"currentRoomTime", "MaxPingKey"};
        ASSERT_TRUE(client.create_room(name, options));
        client.service();
        take();
    }

    // The client's clock lambda reads this member, so a test moves time by adding to it.
    double now = 50.0;
    World world;
    // Built from world, so it must be declared after it; members are destroyed in reverse order,
    // which lets the client go while the world still exists.
    OfflineNetClient client{world, [this] { return now; }};
    Events events;
};

TEST_F(OfflineClientTest, ConnectingAnswersOnTheNextService) {
    EXPECT_FALSE(client.connected());
    EXPECT_TRUE(client.connect("1.0", "Asha"));
    EXPECT_EQ(client.state(), ClientState::Connecting);
    EXPECT_FALSE(client.connect("1.0", "Asha"));  // already on its way
    EXPECT_TRUE(events.empty());

    client.service();
    EXPECT_EQ(take(), (Events{"connected"}));
    EXPECT_EQ(client.state(), ClientState::ConnectedToMaster);
    EXPECT_TRUE(client.connected());
    EXPECT_EQ(client.local_player().nick_name, "Asha");
    EXPECT_EQ(client.app_version(), "1.0");

    // The lobby is empty offline; its first room list says so.
    EXPECT_TRUE(client.join_lobby());
    client.service();
    EXPECT_EQ(take(), (Events{"joined lobby", "room list 0"}));
    EXPECT_TRUE(client.in_lobby());
    EXPECT_FALSE(client.join_lobby());  // already there

    EXPECT_TRUE(client.leave_lobby());
    client.service();
    EXPECT_EQ(take(), (Events{"left lobby"}));
    EXPECT_EQ(client.state(), ClientState::ConnectedToMaster);
}

// An accepted creation leaves room() null until service(), which then gives two notifications in a
// fixed order. The options must reach the room unchanged, and is_open, not set here, defaults to
// true.
TEST_F(OfflineClientTest, CreatedRoomHoldsTheLocalPlayerAloneAsMaster) {
    reach_lobby();
    RoomOptions options;
    options.max_players = 2;
    options.is_visible = false;
    options.custom_properties = {{"selectedKite_1", 4}, {"currentRoomTime", 2}};
    options.lobby_properties = {"selectedKite_1", "currentRoomTime"};
    ASSERT_TRUE(client.create_room("4821", options));
    EXPECT_EQ(client.state(), ClientState::Joining);
    EXPECT_EQ(client.room(), nullptr);
    EXPECT_FALSE(client.create_room("again", options));  // one request at a time

    client.service();
    EXPECT_EQ(take(), (Events{"created room", "joined room"}));
    ASSERT_TRUE(client.in_room());
    const Room& room = *client.room();
    EXPECT_EQ(room.name, "4821");
    EXPECT_EQ(room.max_players, 2);
    EXPECT_FALSE(room.is_visible);
    EXPECT_TRUE(room.is_open);
    EXPECT_EQ(room.properties.get_int("selectedKite_1"), 4);
    EXPECT_EQ(room.lobby_properties,
              (std::vector<std::string>{"selectedKite_1", "currentRoomTime"}));
    ASSERT_EQ(room.player_count(), 1);
    const Player& me = client.local_player();
    // Compares addresses: inside a room the local player is the very entry in the room's list, not
    // a copy that could drift from it.
    EXPECT_EQ(&me, &room.players[0]);
    EXPECT_EQ(me.nick_name, "Asha");
    EXPECT_TRUE(me.is_local);
    EXPECT_TRUE(me.is_master_client);
    EXPECT_TRUE(client.is_master_client());
    EXPECT_EQ(client.master_client(), me.ref());
    EXPECT_EQ(client.find_player(me.ref()), &me);
    EXPECT_EQ(client.find_player(PlayerRef{2}), nullptr);
    // keys() comes back sorted, so currentRoomTime precedes selectedKite_1 here, while
    // lobby_properties above keeps the order in which it was given.
    EXPECT_EQ(room.info().properties.keys(),
              (std::vector<std::string>{"currentRoomTime", "selectedKite_1"}));
}

// Both joins are accepted and fail only in the answer, so the caller learns of it from a
// notification, not the return value. The cases share one client, which works because a failure
// puts it back in the lobby.
TEST_F(OfflineClientTest, JoiningAnotherRoomFailsWithACodeAndReturnsToTheLobby) {
    struct Case {
        const char* what;
        bool (*request)(NetClient&);
        std::string expected;
    };
    const Case cases[] = {
        {"by name", [](NetClient& c) { return c.join_room("4821"); },
         "join failed RoomNotFound: offline: no room named \"4821\""},
        {"at random", [](NetClient& c) { return c.join_random_room(); },
         "random failed NoRoomAvailable: offline: no open room to join"},
    };
    reach_lobby();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.request(client));
        EXPECT_EQ(client.state(), ClientState::Joining);
        client.service();
        EXPECT_EQ(take(), (Events{c.expected}));
        EXPECT_EQ(client.state(), ClientState::JoinedLobby);
        EXPECT_EQ(client.room(), nullptr);
    }
    // The game's fallback after a failed random join: create a room.
    create_room("Room 1234");
    EXPECT_TRUE(client.in_room());
}

// A request that does not fit the current state returns false and queues nothing, unlike one that
// is accepted and fails later. The service call after the refusals would expose a late answer.
TEST_F(OfflineClientTest, RequestsOutOfPlaceAreRefusedWithoutAnswer) {
    RoomOptions options;
    EXPECT_FALSE(client.create_room("x", options));  // not connected
    EXPECT_FALSE(client.join_random_room());
    EXPECT_FALSE(client.join_lobby());
    EXPECT_FALSE(client.leave_room());
    EXPECT_FALSE(client.set_room_properties({{"RoomTime", 1.0f}}));
    EXPECT_FALSE(client.set_player_properties(PlayerRef{1}, {{"score", 1}}));
    reach_lobby();
    create_room();
    EXPECT_FALSE(client.join_lobby());  // the room manager asks every second, even in a room
    EXPECT_FALSE(client.join_room("other"));
    EXPECT_FALSE(client.set_player_properties(PlayerRef{2}, {{"score", 1}}));
    client.service();
    EXPECT_TRUE(events.empty());

    // An empty name is a request the client answers, with a failure.
    ASSERT_TRUE(client.leave_room());
    client.service();
    take();
    EXPECT_TRUE(client.create_room("", options));
    client.service();
    EXPECT_EQ(take(), (Events{"create failed InvalidRequest: room name is empty"}));
    // A failed request returns the client to where it stood before. Leaving the room led to the
    // master server, not the lobby, so the state differs from that after joins that failed from
    // the lobby.
    EXPECT_EQ(client.state(), ClientState::ConnectedToMaster);
}

// Values change inside the call, while the notifications queue up and arrive on service() in the
// order of the writes. Keys that already hold the same value are left out of them.
TEST_F(OfflineClientTest, PropertiesChangeAtOnceAndNotifyOnServiceWithTheChangedKeys) {
    reach_lobby();
    // Written before the room exists: they go into the room, without a notification.
    client.set_local_player_properties({{"Avtar", 3}, {"Country", 1}});
    create_room();
    EXPECT_EQ(client.local_player().properties.get_int("Avtar"), 3);
    EXPECT_TRUE(events.empty());

    // Avtar is already 3, so only score is reported. score=0 counts as a change because the key
    // was absent, although get_int() reads an absent key as 0 too.
    client.set_local_player_properties({{"Avtar", 3}, {"score", 0}});
    EXPECT_EQ(client.local_player().properties.get_int("score"), 0);  // own copy at once
    client.set_player_properties(client.local_player().ref(), {{"IsPlayerReady", true}});
    client.set_room_properties({{"RoomTime", 100.5f}, {"currentRoomTime", 2}});
    client.set_local_player_properties({{"Avtar", 3}});  // nothing changes, nothing said
    EXPECT_TRUE(events.empty());

    client.service();
    EXPECT_EQ(take(), (Events{"player 1 {score=0}", "player 1 {IsPlayerReady=true}",
                              "room {RoomTime=100.5}"}));
    EXPECT_FLOAT_EQ(client.room()->properties.get_float("RoomTime"), 100.5f);

    // The notification carries the record as it was after that change.
    std::vector<int> scores_seen;
    client.player_properties_changed.subscribe([&](const Player& p, const PropertySet&) {
        scores_seen.push_back(p.properties.get_int("score"));
    });
    // Both writes come before any delivery. A handler given the live record would see 2 twice; the
    // expected 1, 2 shows that the state is kept along with each queued change.
    client.set_local_player_properties({{"score", 1}});
    client.set_local_player_properties({{"score", 2}});
    client.service();
    EXPECT_EQ(scores_seen, (std::vector<int>{1, 2}));

    // Closing the room, as the game does once a match starts.
    EXPECT_TRUE(client.set_room_open(false));
    EXPECT_TRUE(client.set_room_visible(false));
    EXPECT_FALSE(client.room()->is_open);
    EXPECT_FALSE(client.room()->is_visible);
}

// The nick name and properties stay with the client when the room goes, while what belongs to the
// room, the actor number and the master role, is reset.
TEST_F(OfflineClientTest, LeavingKeepsTheLocalPlayersPropertiesForTheNextRoom) {
    reach_lobby();
    create_room();
    client.set_local_player_properties({{"Avtar", 5}});
    client.set_nick_name("Ravi");
    client.service();
    take();

    ASSERT_TRUE(client.leave_room());
    EXPECT_FALSE(client.in_room());
    EXPECT_FALSE(client.set_room_properties({{"x", 1}}));  // the room is on its way out
    client.service();
    EXPECT_EQ(take(), (Events{"left room"}));
    EXPECT_EQ(client.state(), ClientState::ConnectedToMaster);
    EXPECT_EQ(client.room(), nullptr);
    EXPECT_EQ(client.local_player().actor_number, 0);
    EXPECT_FALSE(client.local_player().is_master_client);
    EXPECT_EQ(client.local_player().nick_name, "Ravi");
    EXPECT_EQ(client.local_player().properties.get_int("Avtar"), 5);

    create_room("second");
    EXPECT_EQ(client.local_player().properties.get_int("Avtar"), 5);
    EXPECT_EQ(client.room()->name, "second");
}

// disconnect() changes the state immediately and drops answers still queued, but its own
// notifications wait for service(). The room's departure is told before the disconnection, and the
// RoomTime change not at all.
TEST_F(OfflineClientTest, DisconnectLeavesTheRoomAndDropsAnswersOnTheirWay) {
    reach_lobby();
    create_room();
    client.set_room_properties({{"RoomTime", 1.0f}});  // not delivered yet
    client.disconnect();
    EXPECT_EQ(client.state(), ClientState::Disconnected);
    EXPECT_EQ(client.room(), nullptr);
    client.service();
    EXPECT_EQ(take(), (Events{"left room", "disconnected ClientRequest"}));

    // Connect then disconnect before any answer: only the disconnection is told.
    client.connect("1.0", "Asha");
    client.disconnect();
    client.service();
    EXPECT_EQ(take(), (Events{"disconnected ClientRequest"}));
    EXPECT_FALSE(client.connected());
}

// Stopping the queue delays notifications without losing them: service() delivers nothing
// meanwhile, and the first call after resuming hands them over in their original order.
TEST_F(OfflineClientTest, HeldMessageQueueDeliversNothingUntilResumed) {
    reach_lobby();
    create_room();
    client.set_message_queue_running(false);
    client.set_room_properties({{"StartTime", 5.0f}});
    client.set_local_player_properties({{"score", 1}});
    client.service();
    EXPECT_TRUE(events.empty());
    client.set_message_queue_running(true);
    client.service();
    EXPECT_EQ(take(), (Events{"room {StartTime=5}", "player 1 {score=1}"}));
}

// A change made by a handler is not delivered by the service() call that is running the handler.
// Handlers that keep causing changes therefore cannot keep one call going forever.
TEST_F(OfflineClientTest, NotificationsCausedByAHandlerWaitForTheNextService) {
    reach_lobby();
    client.joined_room.subscribe([this] { client.set_local_player_properties({{"score", 0}}); });
    RoomOptions options;
    client.create_room("r", options);
    client.service();
    EXPECT_EQ(take(), (Events{"created room", "joined room"}));
    client.service();
    EXPECT_EQ(take(), (Events{"player 1 {score=0}"}));
}

// load_level() stops the message queue until the scene is active, so a room change made in that
// gap is not delivered while the old scene is still up. Stepping the frame restarts the queue.
TEST_F(OfflineClientTest, LoadLevelLoadsLocallyAndHoldsMessagesUntilTheSceneIsIn) {
    world.scenes().register_scene("PlayArea_IND_Online", [](World& w) { w.create("Arena"); });
    reach_lobby();
    create_room();
    client.set_automatically_sync_scene(true);
    EXPECT_TRUE(client.automatically_sync_scene());

    client.load_level("PlayArea_IND_Online");
    EXPECT_FALSE(client.message_queue_running());
    client.set_room_properties({{"RoomTime", 3.0f}});
    client.service();
    EXPECT_TRUE(events.empty());

    world.step_frame(0.02);  // the scene comes in at the end of the frame
    EXPECT_EQ(world.scenes().active_scene(), "PlayArea_IND_Online");
    EXPECT_NE(world.find("Arena"), nullptr);
    EXPECT_TRUE(client.message_queue_running());
    client.service();
    EXPECT_EQ(take(), (Events{"room {RoomTime=3}"}));

    // A scene that does not exist is not waited for.
    log::set_capture(true);
    // With no scene to wait for, the queue must stay running, since no scene arrival would ever
    // restart it. The one log line is captured so that its text can be compared.
    client.load_level("Nowhere");
    EXPECT_TRUE(client.message_queue_running());
    const auto lines = log::take_captured();
    log::set_capture(false);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "no scene named Nowhere");
}

// The first reading is kClockStart although now is 50.0, so the driving clock's own origin does
// not show; only its advance does. The timestamp is the same time in whole milliseconds.
TEST_F(OfflineClientTest, ServerClockIsLocalAndMonotonicInBothForms) {
    const double t0 = client.server_time();
    EXPECT_DOUBLE_EQ(t0, OfflineNetClient::kClockStart);  // far from zero, like a service's
    EXPECT_EQ(client.server_timestamp(), static_cast<int>(OfflineNetClient::kClockStart * 1000));
    now += 1.25;
    EXPECT_DOUBLE_EQ(client.server_time(), t0 + 1.25);
    EXPECT_EQ(client.server_timestamp(), static_cast<int>((t0 + 1.25) * 1000));

    // The milliseconds form wraps around in 32 bits like the service's.
    now += 4294967.296;  // 2^32 ms later
    // A full turn of 2^32 brings a 32-bit counter back to the same value; the tolerance of 1
    // absorbs rounding in the double.
    EXPECT_NEAR(client.server_timestamp(), static_cast<int>((t0 + 1.25) * 1000), 1);

    // The default clock moves forward on its own.
    OfflineNetClient real(world);
    const double a = real.server_time();
    EXPECT_GE(real.server_time(), a);
    EXPECT_GE(a, OfflineNetClient::kClockStart);
}

// Uses a separate world so that the client can be destroyed while that world and a view in it live
// on. Destruction must undo both links, the service entry and the view's pointer, or later lookups
// would reach a dead object.
TEST_F(OfflineClientTest, GoingAwayWithdrawsTheServiceAndFreesItsViews) {
    World w;
    auto offline = std::make_unique<OfflineNetClient>(w);
    w.services().provide<NetClient>(offline.get());
    NetworkView& view = w.create("Spawner").add_component<NetworkView>(1);
    EXPECT_EQ(view.client(), offline.get());
    offline.reset();
    EXPECT_EQ(w.services().find<NetClient>(), nullptr);
    EXPECT_EQ(view.client(), nullptr);
    EXPECT_TRUE(view.is_mine());  // nobody else to share it with
}

}  // namespace
}  // namespace manja::net
