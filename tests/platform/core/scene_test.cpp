/*
 * Loads scenes through the World's scene manager and steps frames to see when the change takes
 * effect. The fixture registers two small scenes, told apart by the one object each creates, and
 * collects the names announced by the scene_loaded signal. Direct loads replace the scene as a
 * frame ends; background loads return a handle that reports progress and can hold activation back.
 */
#include "platform/core/scene_manager.hpp"

#include <gtest/gtest.h>

#include "platform/core/world.hpp"

namespace manja {
namespace {

class SceneTest : public testing::Test {
  protected:
    SceneTest() {
        world.scenes().register_scene("Loading", [](World& w) { w.create("Loading_Slider"); });
        world.scenes().register_scene("PlayArea", [](World& w) { w.create("Kite"); });
        world.scenes().scene_loaded().subscribe(
            [this](const std::string& s) { loaded.push_back(s); });
    }
    World world;
    std::vector<std::string> loaded;
};

TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrame) {
    world.scenes().load("Loading");
    // The load is just a request at this point, so no scene is active until a frame has been
    // stepped.
    EXPECT_EQ(world.scenes().active_scene(), "");
    world.step_frame(0.02);
    EXPECT_EQ(world.scenes().active_scene(), "Loading");
    EXPECT_NE(world.find("Loading_Slider"), nullptr);
    world.scenes().load("PlayArea");
    world.step_frame(0.02);
    EXPECT_EQ(world.find("Loading_Slider"), nullptr);
    EXPECT_NE(world.find("Kite"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Loading", "PlayArea"}));
    // The switch comes at the end of the frame, after its time was added, so the new scene's clock
    // still reads zero.
    EXPECT_NEAR(world.time_since_scene_load(), 0.0, 1e-12);
}

TEST_F(SceneTest, UnknownSceneIsIgnored) {
    world.scenes().load("Loading");
    world.step_frame(0.02);
    world.scenes().load("Nowhere");
    world.step_frame(0.02);
    EXPECT_EQ(world.scenes().active_scene(), "Loading");
    // An unknown name still yields a handle that can be asked, but it is not done even after 20
    // frames.
    auto bg = world.scenes().load_in_background("Nowhere");
    for (int i = 0; i < 20; ++i) world.step_frame(0.02);
    EXPECT_FALSE(bg->is_done());
}

TEST_F(SceneTest, BackgroundLoadHoldsActivationUntilReleased) {
    world.scenes().load("Loading");
    world.step_frame(0.02);
    // Passing false withholds activation: progress may climb but stops at 0.9, and the old scene
    // stays active until allow_activation(true), after which one frame completes the switch.
    auto load = world.scenes().load_in_background("PlayArea", false);
    float last = 0;
    for (int i = 0; i < 30; ++i) {
        world.step_frame(0.02);
        EXPECT_GE(load->progress(), last);
        last = load->progress();
    }
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->is_done());
    EXPECT_EQ(world.scenes().active_scene(), "Loading");

    load->allow_activation(true);
    world.step_frame(0.02);
    EXPECT_TRUE(load->is_done());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(world.scenes().active_scene(), "PlayArea");
    EXPECT_NE(world.find("Kite"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadAllowedFromTheStartActivatesWhenReady) {
    auto load = world.scenes().load_in_background("PlayArea");
    int frames = 0;
    // The limit of 100 frames makes a load that does not finish fail the test instead of hanging
    // it.
    while (!load->is_done() && frames < 100) {
        world.step_frame(0.02);
        ++frames;
    }
    EXPECT_TRUE(load->is_done());
    EXPECT_GT(frames, 1) << "a background load takes more than one frame";
}

}  // namespace
}  // namespace manja
