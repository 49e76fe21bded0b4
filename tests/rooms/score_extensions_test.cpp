/*
 * Checks the readers and writers that keep a player's score, looks and ids as player properties,
 * using the offline client in place of a server. The fixture connects before each of its tests,
 * and a test that needs a room enters one itself. Written values are read back from the local
 * player at once, while change notices are examined after the client has been serviced. The last
 * test stands apart from the fixture and follows stored preferences into the options of a new
 * room.
 */
#include "rooms/score_extensions.hpp"

#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/net/offline_net_client.hpp"
#include "platform/prefs/pref_store.hpp"
#include "rooms/room_keys.hpp"
#include "rooms/room_properties.hpp"
#include "state/pref_keys.hpp"

namespace manja::rooms {
namespace {

using namespace ScoreExtensions;

// A fatal failure in SetUp keeps the test body from running, so the tests may take the connection
// as given.
class ScoreExtensionsTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(client.connect("0.1.0", "Asha"));
        client.service();
    }
    void enter_room() {
        ASSERT_TRUE(client.create_room("4821", {}));
        client.service();
        ASSERT_TRUE(client.in_room());
    }
    const net::Player& me() const { return client.local_player(); }

    // The world comes first because the client is constructed from it; members are built in this
    // order and destroyed in reverse.
    World world;
    net::OfflineNetClient client{world};
};

TEST_F(ScoreExtensionsTest, ReadersYieldTheirDefaultsForAbsentKeys) {
    EXPECT_EQ(GetScore(me()), 0);
    EXPECT_EQ(GetCountry(me()), 0);
    EXPECT_EQ(GetAvtar(me()), 0);
    EXPECT_EQ(GetPosition(me()), 0);
    EXPECT_EQ(GetEnvironment_ID(me()), 0);
    EXPECT_EQ(GetFB_ID(me()), "0");
    // A guest writes an empty id, which reads as empty, not "0".
    SetFB_ID(client, me(), "");
    EXPECT_EQ(GetFB_ID(me()), "");
}

TEST_F(ScoreExtensionsTest, EachWriterSetsExactlyItsKey) {
    // The room is entered before subscribing, so the list starts without notices from joining.
    enter_room();
    std::vector<std::string> changes;
    client.player_properties_changed.subscribe(
        [&](const net::Player&, const net::PropertySet& c) { changes.push_back(describe(c)); });
    SetScore(client, me(), 3);
    SetCounty(client, me(), 2);
    SetAvtar(client, me(), 4);
    SetPosition(client, me(), 1);
    SetEnvironment_ID(client, me(), 2);
    SetFB_ID(client, me(), "10001");
    client.service();
    // One notice per writer, in call order, each with a single key: a writer that touched a second
    // key would fail here.
    EXPECT_EQ(changes,
              (std::vector<std::string>{"{score=3}", "{Country=2}", "{Avtar=4}", "{Position=1}",
                                        "{Environ_id=2}", "{fb_id=\"10001\"}"}));
    EXPECT_EQ(GetScore(me()), 3);
    EXPECT_EQ(GetCountry(me()), 2);
    EXPECT_EQ(GetAvtar(me()), 4);
    EXPECT_EQ(GetPosition(me()), 1);
    EXPECT_EQ(GetEnvironment_ID(me()), 2);
    EXPECT_EQ(GetFB_ID(me()), "10001");

    AddScore(client, me(), 5);
    // The sum 3 + 5 is readable before the client is serviced.
    EXPECT_EQ(GetScore(me()), 8);
    client.service();
    // Drops the notice of the change to 8, so that anything found later comes from adding zero.
    changes.clear();
    AddScore(client, me(), 0);  // rewrites the same score: nothing changed to tell
    client.service();
    EXPECT_EQ(GetScore(me()), 8);
    EXPECT_TRUE(changes.empty());
}

// No conversion is attempted: 2.5 does not become 2, nor the number 7 the text "7".
TEST_F(ScoreExtensionsTest, AValueOfAnotherTypeReadsAsTheDefault) {
    client.set_local_player_properties({{"score", 2.5f}, {"fb_id", 7}});
    EXPECT_EQ(GetScore(me()), 0);
    EXPECT_EQ(GetFB_ID(me()), "0");
}

TEST(RoomPropertiesTest, GameRoomsDeclareTheFiveLobbyKeysInOrder) {
    prefs::PrefStore store;
    // The stored values 4, 9 and 3 differ, so a mix-up of the two kites or the avtar would show in
    // the last check.
    pref::Selected_Kite_MODE(1).set(store, 4);
    pref::Selected_Kite_MODE(2).set(store, 9);
    pref::Selected_Avtar_ID.set(store, 3);
    const net::RoomOptions o = game_room_options(2, false, 2, 500, creator_looks(store));
    EXPECT_EQ(o.max_players, 2);
    EXPECT_FALSE(o.is_visible);
    EXPECT_TRUE(o.is_open);
    EXPECT_TRUE(o.cleanup_on_leave);
    EXPECT_EQ(o.lobby_properties,
              (std::vector<std::string>{"selectedKite_1", "selectedKite_2", "currentRoomTime",
                                        "MaxPingKey", "Avtar"}));
    // The description lists keys in byte order, capitals first, unlike the lobby list, whose
    // declared order is checked above.
    EXPECT_EQ(describe(o.custom_properties),
              "{Avtar=3, MaxPingKey=500, currentRoomTime=2, selectedKite_1=4, selectedKite_2=9}");
}

}  // namespace
}  // namespace manja::rooms
