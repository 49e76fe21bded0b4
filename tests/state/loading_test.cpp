/*
 * Checks how the loading scene picks the next scene from three stored flags and when it lets that
 * scene in, then how the back key closes dialogs or offers to quit. Both fixtures run a headless
 * world frame by frame, so results depend on exact frame counts. In the loading tests the flags
 * are written first, the scene is loaded, and the active scene's name shows the outcome.
 */
#include "state/loading_script.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/input/input.hpp"
#include "platform/net/offline_net_client.hpp"
#include "platform/prefs/pref_store.hpp"
#include "scenes/loading/loading_scene.hpp"
#include "state/back_pressed.hpp"
#include "state/pref_keys.hpp"
#include "tests/support/headless_world.hpp"

namespace manja::state {
namespace {

class LoadingTest : public testing::Test {
  protected:
    LoadingTest() {
        scenes::register_loading(world);
        for (const char* name : {"HomeScreen", "PlayArea", "PlayArea_OfflineRoom"}) {
            world.scenes().register_scene(
                name, [name](World& w) { w.create(std::string(name) + "_Root"); });
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            net.service();
            world.step_frame(1.0 / 60);
        }
    }
    // Enters the loading scene with these flags and runs `frames` frames.
    void Enter(int chk_home, int online, int offline_room, int frames) {
        pref::CHK_HOME.set(store, chk_home);
        pref::ONLINE_MODE.set(store, online);
        pref::OFFLINE_ROOM_JOIN.set(store, offline_room);
        world.scenes().load("Loading");
        Frames(frames);
    }
    const std::string& Active() { return world.scenes().active_scene(); }

    support::HeadlessWorld headless;
    prefs::PrefStore& store = headless.store;
    World& world = headless.world;
    net::OfflineNetClient& net = headless.game->offline_net();
};

// Twenty frames are far too few for a bar that gains one unit a frame to reach 99, so arriving
// proves that the home route does not wait. The home flag is used up, going from 1 to 0.
TEST_F(LoadingTest, HomeGoesAheadAtOnceAndLeavesOnlineModeToTheHomeScreen) {
    Enter(1, 1, 0, 20);
    EXPECT_EQ(Active(), "HomeScreen");
    EXPECT_EQ(pref::CHK_HOME.get(store), 0);
    EXPECT_EQ(pref::ONLINE_MODE.get(store), 1);
}

TEST_F(LoadingTest, PlayAreaWaitsForTheBarToReach99) {
    Enter(0, 0, 0, 60);
    EXPECT_EQ(Active(), "Loading") << "the held load is not released before the bar is full";
    // 60 + 41 = 101 frames: one builds the scene, one starts the script, and 99 are left for the
    // bar.
    Frames(41);
    EXPECT_EQ(Active(), "PlayArea");
    EXPECT_EQ(pref::ONLINE_MODE.get(store), 0);
}

TEST_F(LoadingTest, BarCountsOneUnitAFrameUpTo99) {
    Enter(0, 0, 0, 1);  // the scene is built at the end of this frame
    auto* script = world.find_object_of_type<Loading_Script>();
    ASSERT_NE(script, nullptr);
    Frames(1);  // starts
    // Taken as a baseline because the starting frame may already have counted.
    const float at_start = script->counter;
    Frames(10);
    EXPECT_FLOAT_EQ(script->counter - at_start, 10);
    // The script pointer is not read after this, since the scene it belongs to has been replaced.
    Frames(200);
    EXPECT_EQ(Active(), "PlayArea");
}

// With both flags set, the offline room wins over online mode. Its own flag stays at 1 for the
// scene that follows.
TEST_F(LoadingTest, OfflineRoomActivatesAt99AndClearsOnlineMode) {
    Enter(0, 1, 1, 120);
    EXPECT_EQ(Active(), "PlayArea_OfflineRoom");
    EXPECT_EQ(pref::ONLINE_MODE.get(store), 0);
    EXPECT_EQ(pref::OFFLINE_ROOM_JOIN.get(store), 1);
}

TEST_F(LoadingTest, OnlineMatchIsLeftToTheServiceAndNothingIsReleased) {
    // 150 frames go well past the 101 that fill the bar, so still being in Loading is not a matter
    // of waiting.
    Enter(0, 1, 0, 150);
    EXPECT_EQ(Active(), "Loading") << "no background load of a play scene";
    EXPECT_EQ(pref::ONLINE_MODE.get(store), 1);
    auto* script = world.find_object_of_type<Loading_Script>();
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->async, nullptr);
    // The count stops at 99 although frames keep running.
    EXPECT_FLOAT_EQ(script->counter, 99);
}

class BackKeyTest : public testing::Test {
  protected:
    BackKeyTest() {
        GameObject& o = world.create("Back");
        back = &o.add_component<BACK_PRESSED>();
        back->Exit_Can = &world.create("Exit_Can");
        back->Exit_Can->set_active(false);
        back->HomeScreen_Can = &world.create("HomeScreen_Can");
        // Each dialog slot gets an object, closed at first, so a test opens just the ones it
        // needs.
        for (std::size_t i = 0; i < BACK_PRESSED::kDialogs; ++i) {
            back->All_Dialog_Obj[i] = &world.create("Dialog_" + std::to_string(i));
            back->All_Dialog_Obj[i]->set_active(false);
        }
        // Lets the component start before the first key arrives.
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.step_frame(1.0 / 60);
    }
    // One full press: a frame with the key down, then a frame after its release. Without the
    // release, a second call would look like a key still held.
    void PressBack() {
        input.key_press(Key::Escape);
        Frames(1);
        input.key_release(Key::Escape);
        Frames(1);
    }
    support::HeadlessWorld headless;
    World& world = headless.world;
    Input& input = headless.game->input();
    BACK_PRESSED* back = nullptr;
};

// Dialogs 2 and 5 are both open, and the lower index closes first. The quit prompt stays hidden
// because the press was spent on a dialog.
TEST_F(BackKeyTest, OnePressClosesTheFirstOpenDialogOnly) {
    back->All_Dialog_Obj[2]->set_active(true);
    back->All_Dialog_Obj[5]->set_active(true);
    PressBack();
    EXPECT_FALSE(back->All_Dialog_Obj[2]->active_self());
    EXPECT_TRUE(back->All_Dialog_Obj[5]->active_self());
    EXPECT_FALSE(back->Exit_Can->active_self());
}

TEST_F(BackKeyTest, HomeCanvasOffersToQuitAndASecondPressTakesItBack) {
    PressBack();
    EXPECT_TRUE(back->Exit_Can->active_self());
    PressBack();
    EXPECT_FALSE(back->Exit_Can->active_self());
    // The prompt was closed by the second press, so this third one would open it again if the home
    // canvas were still active.
    back->HomeScreen_Can->set_active(false);
    PressBack();
    EXPECT_FALSE(back->Exit_Can->active_self()) << "only from the home canvas";
}

}  // namespace
}  // namespace manja::state
