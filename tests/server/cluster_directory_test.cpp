// The other servers' rooms as the serving loop merges them: what the lobby is told when a
// server comes, changes a room, hides one, or goes.

#include <gtest/gtest.h>

#include "server/cluster/room_directory.hpp"

namespace manja::server::cluster {
namespace {

using net::protocol::RoomListEntry;

RoomListEntry room(const std::string& name, int players = 1, bool visible = true) {
    return RoomListEntry{name, players, 2, true, visible, false, {{"currentRoomTime", 2}}};
}

RemoteServer server(const std::string& id, std::uint64_t version,
                    std::vector<RoomListEntry> rooms) {
    return RemoteServer{id, "10.0.0." + id, 7350, version,
                        std::make_shared<const std::vector<RoomListEntry>>(std::move(rooms))};
}

// Each change as "name" or "-name" (removed), in order.
std::vector<std::string> apply(RoomDirectory& d, std::vector<RemoteServer> servers) {
    std::vector<RoomListEntry> changes;
    d.apply(DirectoryView{std::move(servers)}, changes);
    std::vector<std::string> out;
    for (const auto& e : changes) out.push_back((e.removed ? "-" : "") + e.name);
    std::sort(out.begin(), out.end());
    return out;
}

using Names = std::vector<std::string>;

TEST(RoomDirectoryTest, TellsTheLobbyOnlyWhatChanged) {
    RoomDirectory d;
    EXPECT_EQ(apply(d, {server("1", 1, {room("Kites"), room("4821", 1, false)})}), Names{"Kites"});
    EXPECT_EQ(d.rooms(), 2u);
    ASSERT_NE(d.find("4821"), nullptr);  // hidden rooms are found by name, never listed
    EXPECT_EQ(d.find("4821")->server->host, "10.0.0.1");

    // The same version again costs nothing and says nothing.
    const RemoteServer same = server("1", 1, {room("Kites"), room("4821", 1, false)});
    EXPECT_EQ(apply(d, {same}), Names{});

    // A new version: one room filled up, one hidden, one new; the private one unchanged.
    EXPECT_EQ(apply(d, {server("1", 2,
                               {room("Kites", 2), room("4821", 1, false), room("Sky"),
                                room("Dusk", 1, false)})}),
              (Names{"Kites", "Sky"}));
    EXPECT_EQ(d.find("Kites")->entry->player_count, 2);
    EXPECT_EQ(apply(d, {server("1", 3, {room("Kites", 2, false), room("Sky")})}),
              (Names{"-Kites"}));
    EXPECT_EQ(d.find("4821"), nullptr);
    EXPECT_EQ(d.find("Dusk"), nullptr);

    // A second server comes; then the first goes with its rooms.
    EXPECT_EQ(apply(d, {server("1", 3, {room("Kites", 2, false), room("Sky")}),
                        server("2", 1, {room("Night")})}),
              Names{"Night"});
    EXPECT_EQ(apply(d, {server("2", 1, {room("Night")})}), Names{"-Sky"});
    EXPECT_EQ(d.servers(), 1u);
    EXPECT_EQ(d.rooms(), 1u);
    EXPECT_EQ(apply(d, {}), Names{"-Night"});
}

TEST(RoomDirectoryTest, ANameTwoServersHoldStaysWithTheFirstUntilItGoes) {
    RoomDirectory d;
    apply(d, {server("1", 1, {room("Twin")})});
    apply(d, {server("1", 1, {room("Twin")}), server("2", 1, {room("Twin", 2)})});
    EXPECT_EQ(d.find("Twin")->server->id, "1");
    // The second server's own changes leave the first one's room alone.
    EXPECT_EQ(apply(d, {server("1", 1, {room("Twin")}), server("2", 2, {})}), Names{});
    EXPECT_EQ(d.find("Twin")->server->id, "1");
}

TEST(RoomDirectoryTest, ARandomJoinTakesOnlyAListedRoomWithPlayersAndAFreePlace) {
    RoomDirectory d;
    RoomListEntry closed = room("Closed");
    closed.is_open = false;
    apply(d,
          {server("1", 1, {room("Full", 2), room("Hidden", 1, false), room("Empty", 0), closed})});
    EXPECT_EQ(d.random_room(), nullptr);
    apply(d, {server("1", 2, {room("Full", 2), room("Open")})});
    ASSERT_NE(d.random_room(), nullptr);
    EXPECT_EQ(d.random_room()->entry->name, "Open");
}

}  // namespace
}  // namespace manja::server::cluster
