/*
 * Checks what the room hooks store, log and change when another player enters or leaves. An
 * offline client is put in a room for two, and the tests raise its events by hand. What a
 * departure does depends on the active scene, so a test enters its scene before it emits.
 */
#include "rooms/room_event_hooks.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/net/offline_net_client.hpp"
#include "platform/prefs/pref_store.hpp"
#include "state/pref_keys.hpp"

namespace manja::rooms {
namespace {

// The hooks on a client in a room, with the service's two events raised by hand.
class RoomEventHooksTest : public testing::Test {
  protected:
    void SetUp() override {
        // The scenes are registered with empty builders, since the tests need only their names.
        for (const char* s : {"HomeScreen", "PlayArea_IND_Online", "PlayArea"}) {
            world.scenes().register_scene(s, [](World&) {});
        }
        client.connect("0.1.0", "Asha");
        client.service();
        net::RoomOptions o;
        o.max_players = 2;
        client.create_room("4821", o);
        client.service();
        ASSERT_TRUE(client.in_room());
        log::set_capture(true);
        // Takes and drops what has been captured so far, so the tests start with an empty log.
        log::take_captured();
    }
    void TearDown() override { log::set_capture(false); }

    void enter_scene(const std::string& scene) {
        world.scenes().load(scene);
        // The scene is checked as active only after a frame has followed the load.
        world.step_frame(1.0 / 60);
        ASSERT_EQ(world.scenes().active_scene(), scene);
    }

    static net::Player leaver() {
        net::Player p;
        p.nick_name = "Bilal";
        p.actor_number = 2;
        // The three numbers differ, so a value stored under the wrong key shows up.
        p.properties = {{"Country", 2}, {"score", 4}, {"Avtar", 3}};
        return p;
    }

    static bool logged(const std::string& text) {
        for (const auto& l : log::take_captured()) {
            if (l.text == text) return true;
        }
        return false;
    }

    World world;
    net::OfflineNetClient client{world};
    prefs::PrefStore store;
    // Built from the members above, so it must stay below them: members are constructed in order
    // and destroyed in reverse.
    RoomEventHooks hooks{client, store, world.scenes()};
};

TEST_F(RoomEventHooksTest, APlayerEnteringSetsConnectedInAnyScene) {
    enter_scene("PlayArea");
    client.player_entered.emit(leaver());
    EXPECT_EQ(pref::Connnected.get(store), 1);
    EXPECT_TRUE(logged("New player : Bilal"));
}

TEST_F(RoomEventHooksTest, APlayerLeavingTheMatchLeavesADepartureRecordAndClosesTheRoom) {
    enter_scene("PlayArea_IND_Online");
    client.player_left.emit(leaver());
    EXPECT_TRUE(logged("lEFT PLAYER : Bilal"));
    EXPECT_EQ(pref::LeavingOtherPlayer.get(store), 1);
    EXPECT_EQ(pref::LeavePlayerName.get(store), "Bilal");
    EXPECT_EQ(pref::LeavingPlayerCountry.get(store), 2);
    EXPECT_EQ(pref::LeavingPlayerScore.get(store), 4);
    EXPECT_EQ(pref::LeavingPlayerAvtar.get(store), 3);
    EXPECT_FALSE(client.room()->is_open);
    EXPECT_FALSE(client.room()->is_visible);
    // Leaving during the match must not also set the flag that belongs to the home screen.
    EXPECT_FALSE(pref::ChangeMasterPosition.stored_in(store));
}

TEST_F(RoomEventHooksTest, WhereAPlayerLeavesDecidesWhichFlagIsSet) {
    struct Case {
        const char* scene;
        bool departure_record;
        bool change_master;
    };
    for (const Case& k : {Case{"HomeScreen", false, true}, Case{"PlayArea", false, false}}) {
        SCOPED_TRACE(k.scene);
        // Clears what the previous scene stored, or HomeScreen's flag would still be set when
        // PlayArea is checked.
        store.delete_all();
        enter_scene(k.scene);
        client.player_left.emit(leaver());
        EXPECT_EQ(pref::LeavingOtherPlayer.stored_in(store), k.departure_record);
        EXPECT_EQ(pref::ChangeMasterPosition.get(store), k.change_master ? 1 : 0);
        EXPECT_TRUE(client.room()->is_open);
    }
}

}  // namespace
}  // namespace manja::rooms
