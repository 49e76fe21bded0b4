// Who may write what on a real server: a player its own properties, the master client the
// room's properties and flags, another player's only the "score" reset and the environment
// number the game writes for everyone; calls only through views the room has; and names
// cleaned of control characters before they reach other players or the log.

#include "tests/server/loopback_fixture.hpp"

namespace manja::server {
namespace {

using net::PlayerRef;
using net::RpcTarget;
using testing_support::Events;
using testing_support::LoopbackTest;
using testing_support::RawPeer;
using testing_support::TestPlayer;
namespace ev = net::protocol::event;
namespace rq = net::protocol::request;

class AuthorityTest : public LoopbackTest {
  protected:
    // A room of Asha (the master, player 1) and a hand-driven player 2.
    RawPeer& room_with_raw(TestPlayer& a) {
        create(a, "4821", 3);
        RawPeer& raw = add_raw(true, "Raw");
        raw.send(rq::JoinRoom{"4821", {}});
        EXPECT_TRUE(until([&] { return !raw.of<ev::RoomJoined>().empty(); }));
        EXPECT_TRUE(until([&] { return a.saw("entered 2"); }));
        a.take();
        raw.received.clear();
        return raw;
    }
};

TEST_F(AuthorityTest, EachWriteIsAllowedOrRefusedByWhoMakesIt) {
    TestPlayer& a = add_player("Asha");
    RawPeer& raw = room_with_raw(a);
    struct Case {
        const char* what;
        std::function<void()> send;
        std::string refusal;  // empty: allowed, and seen by the master as `seen`
        std::string seen;
    };
    const Case cases[] = {
        {"its own properties",
         [&] {
             raw.send(rq::SetPlayerProps{2, {{"Country", 2}}});
         },
         "", "player 2 {Country=2}"},
        {"everyone's score reset",
         [&] {
             raw.send(rq::SetPlayerProps{1, {{"score", 0}}});
         },
         "", "player 1 {score=0}"},
        {"everyone's environment",
         [&] {
             raw.send(rq::SetPlayerProps{1, {{"Environ_id", 2}}});
         },
         "", "player 1 {Environ_id=2}"},
        {"another's score raised",
         [&] {
             raw.send(rq::SetPlayerProps{1, {{"score", 5}}});
         },
         "player 2 may not write player 1's properties: another player's \"score\" is not yours "
         "to write (you may reset \"score\" to 0 and set \"Environ_id\" to 0, 1 or 2)",
         ""},
        {"another's country",
         [&] {
             raw.send(rq::SetPlayerProps{1, {{"Country", 1}}});
         },
         "player 2 may not write player 1's properties: another player's \"Country\" is not "
         "yours to write (you may reset \"score\" to 0 and set \"Environ_id\" to 0, 1 or 2)",
         ""},
        {"an environment out of range",
         [&] {
             raw.send(rq::SetPlayerProps{1, {{"Environ_id", 7}}});
         },
         "player 2 may not write player 1's properties: another player's \"Environ_id\" is not "
         "yours to write (you may reset \"score\" to 0 and set \"Environ_id\" to 0, 1 or 2)",
         ""},
        {"the room's clock",
         [&] {
             raw.send(rq::SetRoomProps{{{"RoomTime", 5.0f}}});
         },
         "writing the room's properties is the master client's (player 1), not player 2's", ""},
        {"the start time",
         [&] {
             raw.send(rq::SetRoomProps{{{"StartTime", 5.0f}}});
         },
         "writing the room's properties is the master client's (player 1), not player 2's", ""},
        {"closing the room",
         [&] {
             raw.send(rq::SetRoomFlags{0, 0});
         },
         "opening, closing, showing or hiding the room is the master client's (player 1), not "
         "player 2's",
         ""},
        {"a call through a scene view",
         [&] {
             raw.send(rq::Rpc{5, "SendEmoji_Other", RpcTarget::Others, {3}});
         },
         "", ""},
        {"a call through a view nobody made",
         [&] {
             raw.send(rq::Rpc{2001, "SendDeadData", RpcTarget::AllBuffered, {2001, 0.0f}});
         },
         "call SendDeadData names view 2001, which is neither a scene view nor a view of an "
         "object in this room",
         ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.send();
        raw.send(rq::Ping{7});  // answered after the request: the request has been handled
        ASSERT_TRUE(until([&] { return !raw.of<ev::Pong>().empty(); }));
        settle(0.05);
        const auto errors = raw.of<ev::Error>();
        if (k.refusal.empty()) {
            EXPECT_TRUE(errors.empty()) << errors.front().message;
            if (!k.seen.empty()) {
                EXPECT_TRUE(a.saw(k.seen)) << k.seen;
            }
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].code, k.refusal.rfind("call", 0) == 0
                                          ? net::ErrorCode::InvalidRequest
                                          : net::ErrorCode::NotAllowed);
            EXPECT_EQ(errors[0].message, k.refusal);
            EXPECT_TRUE(a.take().empty());
        }
        raw.received.clear();
        a.take();
    }
    // The room stayed open and its clock untouched; the refused flags went back to the sender.
    EXPECT_TRUE(a.client.room()->is_open);
    EXPECT_FALSE(a.client.room()->properties.contains("StartTime"));
    EXPECT_EQ(a.client.room()->find_player(1)->properties.get_int("score"), 0);
}

TEST_F(AuthorityTest, TheMasterClosesTheRoomAndWritesItsPropertiesAndCallsReachObjects) {
    TestPlayer& a = add_player("Asha");
    TestPlayer& b = add_player("Bilal");
    create(a, "4821");
    join(b, "4821");
    ASSERT_TRUE(until([&] { return a.saw("entered 2"); }));
    b.take();
    ASSERT_TRUE(a.client.set_room_properties({{"RoomTime", 12.5f}}));
    ASSERT_TRUE(a.client.set_room_open(false));
    ASSERT_TRUE(a.client.set_room_visible(false));
    ASSERT_TRUE(until([&] { return b.saw("room {RoomTime=12.5}") && !b.client.room()->is_open; }));
    EXPECT_FALSE(b.client.room()->is_visible);

    // A non-master's attempt is refused and its own copy of the flags put right.
    ASSERT_TRUE(b.client.set_room_open(true));
    ASSERT_TRUE(until([&] { return b.saw_prefix("error NotAllowed: opening, closing"); }));
    ASSERT_TRUE(until([&] { return !b.client.room()->is_open; }));
    EXPECT_FALSE(a.client.room()->is_open);

    // A refused write of another's property is undone in the writer's own copy too.
    ASSERT_TRUE(a.client.set_local_player_properties({{"Country", 1}}));
    ASSERT_TRUE(until([&] { return b.saw("player 1 {Country=1}"); }));
    ASSERT_TRUE(b.client.set_player_properties(PlayerRef{1}, {{"Country", 2}}));
    EXPECT_EQ(b.client.room()->find_player(1)->properties.get_int("Country"), 2);
    ASSERT_TRUE(until([&] { return b.saw_prefix("error NotAllowed: player 2 may not write"); }));
    ASSERT_TRUE(
        until([&] { return b.client.room()->find_player(1)->properties.get_int("Country") == 1; }));
    EXPECT_EQ(a.client.room()->find_player(1)->properties.get_int("Country"), 1);

    // When the master leaves, the one left behind is the master and may close the room.
    a.client.leave_room();
    ASSERT_TRUE(until([&] { return b.saw("master 2"); }));
    b.take();
    ASSERT_TRUE(b.client.set_room_properties({{"RoomTime", 20.0f}}));
    ASSERT_TRUE(until([&] { return b.saw("room {RoomTime=20}"); }));
    EXPECT_FALSE(b.saw_prefix("error"));
}

TEST_F(AuthorityTest, NamesLoseTheirControlCharactersAndTheLogEscapesWhatItPrints) {
    log::set_capture(true);
    TestPlayer& a = add_player("Asha");
    create(a, "4821", 3);
    RawPeer& raw = add_raw(true, "Evil\nwarning: forged line\x1b[31m\xc2\x85");
    raw.send(rq::JoinRoom{"4821", {}});
    ASSERT_TRUE(until([&] { return !raw.of<ev::RoomJoined>().empty(); }));
    ASSERT_EQ(raw.of<ev::RoomJoined>()[0].room.players.size(), 2u);
    EXPECT_EQ(raw.of<ev::RoomJoined>()[0].room.players[1].nick_name,
              "Evilwarning: forged line[31m");
    // A name change is cleaned the same way.
    raw.send(rq::SetNickName{"Tab\there"});
    raw.send(rq::LeaveRoom{});
    raw.send(rq::JoinRoom{"4821", {}});
    ASSERT_TRUE(until([&] { return raw.of<ev::RoomJoined>().size() == 2; }));
    EXPECT_EQ(raw.of<ev::RoomJoined>()[1].room.players[1].nick_name, "Tabhere");

    // A room whose name carries a line break is logged with it escaped.
    raw.send(rq::LeaveRoom{});
    raw.send(rq::CreateRoom{"Room\nerror: fake", {}, {}});
    ASSERT_TRUE(until([&] { return raw.of<ev::RoomJoined>().size() == 3; }));
    settle(0.05);
    bool escaped = false;
    for (const log::Line& line : log::take_captured()) {
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find('\x1b'), std::string::npos) << line.text;
        if (line.text.find(R"(room "Room\nerror: fake" created)") != std::string::npos) {
            escaped = true;
        }
    }
    EXPECT_TRUE(escaped);
    log::set_capture(false);
}

}  // namespace
}  // namespace manja::server
