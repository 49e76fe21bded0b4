// Synchronised scene loading on a real server and the switch that holds incoming messages.

#include "tests/server/loopback_fixture.hpp"

namespace manja::server {
namespace {

using net::NetworkView;
using net::RpcTarget;
using testing_support::LoopbackTest;
using testing_support::TestPlayer;

constexpr int kManagerView = 7;
constexpr const char* kMatchScene = "PlayArea_IND_Online";

class SceneSyncTest : public LoopbackTest {
  protected:
    // A player whose world has the two scenes and a manager view kept across loads that
    // writes down, for every call, the scene that was active when it ran.
    TestPlayer& player(const std::string& nick) {
        TestPlayer& p = add_player(nick);
        p.world.scenes().register_scene("HomeScreen", [](World&) {});
        p.world.scenes().register_scene(kMatchScene, [](World&) {});
        p.world.scenes().load("HomeScreen");
        p.world.step_frame(1.0 / 60);
        auto& seen = scenes_seen[&p];
        p.world.build([&] {
            GameObject& manager = p.world.create("Manager");
            p.world.keep_across_loads(manager);
            auto& view = manager.add_component<NetworkView>(kManagerView);
            view.on_rpc("LoadMyScene", {}, [&seen, &p](const net::RpcArgs&) {
                seen.push_back(p.world.scenes().active_scene());
            });
        });
        p.client.set_automatically_sync_scene(true);
        return p;
    }

    std::map<TestPlayer*, std::vector<std::string>> scenes_seen;
};

TEST_F(SceneSyncTest, TheMastersSceneLoadBringsEveryoneAlongBeforeTheNextMessages) {
    TestPlayer& a = player("Asha");
    TestPlayer& b = player("Bilal");
    create(a, "4821", 3);
    join(b, "4821");

    a.client.load_level(kMatchScene);
    a.client.find_view(kManagerView)->rpc("LoadMyScene", RpcTarget::Others);
    ASSERT_TRUE(until([&] { return !scenes_seen[&b].empty(); }));
    // The call was held until the scene it was meant for was in.
    EXPECT_EQ(scenes_seen[&b], (std::vector<std::string>{kMatchScene}));
    EXPECT_EQ(a.world.scenes().active_scene(), kMatchScene);
    EXPECT_TRUE(b.client.message_queue_running());

    // A player joining later follows the room into its scene.
    TestPlayer& c = player("Chhaya");
    join(c, "4821");
    ASSERT_TRUE(until([&] { return c.world.scenes().active_scene() == kMatchScene; }));
}

// The loading scene of every client loads the match itself; the master's load that follows must
// not build it a second time on a client that is already there or on its way.
TEST_F(SceneSyncTest, AClientAlreadyInTheMastersSceneIsNotLoadedAgain) {
    TestPlayer& a = player("Asha");
    TestPlayer& b = player("Bilal");
    create(a, "4821", 3);
    join(b, "4821");
    int builds = 0;
    b.world.scenes().scene_loaded().subscribe([&](const std::string& scene) {
        if (scene == kMatchScene) ++builds;
    });

    b.client.load_level(kMatchScene);  // on its way in when the master's load arrives
    a.client.load_level(kMatchScene);
    a.client.find_view(kManagerView)->rpc("LoadMyScene", RpcTarget::Others);
    ASSERT_TRUE(until([&] { return !scenes_seen[&b].empty(); }));
    settle(0.2);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(b.world.scenes().active_scene(), kMatchScene);
    EXPECT_TRUE(b.client.message_queue_running());
}

TEST_F(SceneSyncTest, TheHoldSwitchKeepsMessagesWaitingUntilSwitchedBackOn) {
    TestPlayer& a = player("Asha");
    TestPlayer& b = player("Bilal");
    create(a, "4821");
    join(b, "4821");

    b.client.set_message_queue_running(false);
    a.client.find_view(kManagerView)->rpc("LoadMyScene", RpcTarget::Others);
    a.client.set_room_properties({{"StartTime", 5.0f}});
    settle(0.2);
    EXPECT_TRUE(scenes_seen[&b].empty());
    EXPECT_FALSE(b.client.room()->properties.contains("StartTime"));

    b.client.set_message_queue_running(true);
    ASSERT_TRUE(until([&] { return !scenes_seen[&b].empty(); }));
    EXPECT_EQ(scenes_seen[&b], (std::vector<std::string>{"HomeScreen"}));
    ASSERT_TRUE(until([&] { return b.client.room()->properties.contains("StartTime"); }));

    // Without scene synchronisation a client stays where it is.
    b.client.set_automatically_sync_scene(false);
    a.client.load_level(kMatchScene);
    settle(0.2);
    EXPECT_EQ(b.world.scenes().active_scene(), "HomeScreen");
    EXPECT_TRUE(b.client.message_queue_running());
}

}  // namespace
}  // namespace manja::server
