/*
 * Runs the small scenery and interface behaviours in a world without a window and checks where
 * they leave their objects. The usual test creates objects, sets the component's fields, steps a
 * counted number of frames and then reads back the transform, rectangle or text. Expected values
 * are tied to those counts, at 60 frames a second by default, so changing a count or a step moves
 * the moment being checked. Pure calculations, such as the scroll target and the opacity curve,
 * are called as static functions without stepping frames.
 */
#include <gtest/gtest.h>

#include "ambience/auto_scrolling.hpp"
#include "ambience/auto_type.hpp"
#include "ambience/bird_fly.hpp"
#include "ambience/image_open_close.hpp"
#include "ambience/move_object.hpp"
#include "ambience/orbit_around_camera.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "state/pref_keys.hpp"
#include "tests/support/headless_world.hpp"

namespace manja::ambience {
namespace {

class AmbienceTest : public testing::Test {
  protected:
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) world.step_frame(dt);
    }
    // Must stay above the two references, which are bound to its parts: members are initialised in
    // the order they are declared.
    support::HeadlessWorld headless;
    prefs::PrefStore& store = headless.store;
    World& world = headless.world;
};

TEST_F(AmbienceTest, BirdTurnsInsideItsBandsOnlyAndFliesBackAndForth) {
    struct Case {
        bool plane;
        float x;
        float yaw_after;  // 0: no turn
    };
    // Without NEW_Plane the bird turns at 320 and -320 but not at 301 or 350, so a turn needs a
    // band and not just a limit. With it, -250 and -820 turn and -201 does not.
    const Case cases[] = {
        {false, 301, 0},  {false, 320, -90}, {false, 350, 0}, {false, -320, 90},
        {false, -301, 0}, {true, -250, -90}, {true, -201, 0}, {true, -820, 90},
    };
    for (const Case& c : cases) {
        GameObject& o = world.create("Bird");
        o.transform().set_position({c.x, 10, 0});
        auto& fly = o.add_component<BirdFly>();
        fly.NEW_Plane = c.plane;
        // At zero speed the bird stays at the x under test, so the yaw shows the turn and nothing
        // else.
        fly.speed = 0;
        Frames(1);
        const float yaw = o.transform().euler_angles().y;
        // The angle is read back as a positive one, so a turn of -90 is expected as 270.
        const float expected = c.yaw_after < 0 ? 360 + c.yaw_after : c.yaw_after;
        EXPECT_NEAR(yaw, expected, 0.01f) << c.plane << " " << c.x;
        world.destroy(o);
        Frames(1);
    }

    // From the right band it heads left, reaches the left band and comes back.
    GameObject& o = world.create("Bird");
    o.transform().set_position({320, 10, 0});
    o.add_component<BirdFly>().speed = 100;
    float lowest = 320;
    for (int i = 0; i < 60 * 12; ++i) {
        Frames(1);
        lowest = std::min(lowest, o.transform().position().x);
    }
    // Passing -301 shows that the bird reached the left band, and staying above -360 that it
    // turned there and did not fly on. Ending at least 50 to the right of its lowest x shows it on
    // the way back.
    EXPECT_LT(lowest, -301);
    EXPECT_GT(lowest, -360);
    EXPECT_GT(o.transform().position().x, lowest + 50);
}

TEST_F(AmbienceTest, TukkalFlyerDropsBackWhenTooHigh) {
    GameObject& o = world.create("Kite");
    o.transform().set_position({0, 320, 5});
    auto& fly = o.add_component<BirdFly>();
    fly.Tukkal = true;
    fly.speed = 0;
    Frames(1);
    const Vec3 p = o.transform().position();
    // The new height is a whole number from -30 to -5. The range is checked, not one value, and z
    // must stay as it was.
    EXPECT_GE(p.y, -30);
    EXPECT_LT(p.y, -4);
    EXPECT_EQ(p.y, std::floor(p.y));
    EXPECT_FLOAT_EQ(p.z, 5);
}

TEST_F(AmbienceTest, LevelPanelScrollsToTheCurrentLevelAndStops) {
    // Levels 0 and 16 lie outside 1 to 15 and fall back to 0, which is also the target of level 1.
    EXPECT_EQ(AutoScrolling::target_for(0), 0);
    EXPECT_EQ(AutoScrolling::target_for(16), 0);
    EXPECT_EQ(AutoScrolling::target_for(1), 0);
    EXPECT_EQ(AutoScrolling::target_for(15), -6900);

    pref::LVL_NO.set(store, 5);
    GameObject& view = world.create("View");
    view.add_component<ui::RectTransform>();
    GameObject& panel = world.create("Panel", &view.transform());
    auto& rect = panel.add_component<ui::RectTransform>();
    // Anchors stretched over the whole parent make the offsets distances from the parent's edges,
    // which is what the checks below read.
    rect.set_anchors({0, 0}, {1, 1});
    auto& scroll = view.add_component<AutoScrolling>();
    scroll.Level_Panel = &rect;
    Frames(1);
    EXPECT_TRUE(scroll.scrolling());
    // For level 5 the target is -1745. The right offset is already at -1745 + 1200 = -545 after
    // one frame, while the left one is still on its way and ends within 10 of the target.
    EXPECT_FLOAT_EQ(rect.offset_max().x, -1745 + 1200);
    Frames(120);
    EXPECT_FALSE(scroll.scrolling());
    EXPECT_NEAR(rect.offset_min().x, -1745, 10);
    EXPECT_FLOAT_EQ(rect.offset_max().x, -1745 + 1200);
}

TEST_F(AmbienceTest, MoveObjectEasesBetweenStartAndEnd) {
    GameObject& o = world.create("Cloud");
    o.transform().set_local_position({10, 2, 3});
    auto& m = o.add_component<MoveObject>();
    m.delay_Time = 1;
    Frames(1);
    // The test sets no end: the component works it out from the start at x = 10.
    EXPECT_FLOAT_EQ(m.end, 30);
    // That makes 56 frames, about 0.93 s, just inside the first delay of 1 s. The next 60 bring it
    // to 116, about 1.93 s, just inside the second. Longer runs would cross into the next leg and
    // reverse the direction.
    Frames(55);  // first delay: heading for the end
    EXPECT_GT(o.transform().local_position().x, 29);
    Frames(60);  // second delay: back towards the start
    EXPECT_LT(o.transform().local_position().x, 11);
    EXPECT_FLOAT_EQ(o.transform().local_position().y, 2);
}

TEST_F(AmbienceTest, OrbitCameraSettlesBehindItsTarget) {
    GameObject& player = world.create("Player");
    player.set_tag("Player");
    player.transform().set_position({5, 0, 5});
    player.transform().set_euler_angles({0, 90, 0});
    GameObject& cam = world.create("Cam");
    auto& orbit = cam.add_component<OrbitAroundCamera>();
    // Ten seconds give the camera time to settle, since distance and height approach their final
    // values gradually.
    Frames(60 * 10);
    EXPECT_NEAR(orbit.distance, 4, 0.01f);
    EXPECT_NEAR(orbit.height, 0, 0.01f);
    // Behind a target facing +X is towards -X.
    const Vec3 p = cam.transform().position();
    // The target stands at x = 5 facing +X, so 4 behind it is x = 5 - 4 = 1, with z unchanged at
    // 5.
    EXPECT_NEAR(p.x, 1, 0.05f);
    EXPECT_NEAR(p.z, 5, 0.05f);
    EXPECT_NEAR(glm::dot(cam.transform().forward(), Vec3(1, 0, 0)), 1, 0.01f);
    orbit.LVL_Complete_Cam_Value();
    // Takes effect in the call itself, with no frame in between.
    EXPECT_EQ(orbit.distance, 8);
    world.destroy(player);
    Frames(2);  // a gone target is dropped, not followed
}

TEST_F(AmbienceTest, TextTypesItselfOutThenShowsNext) {
    GameObject* next = nullptr;
    ui::Text* text = nullptr;
    // Built like a scene, so the fields are set before it wakes.
    world.build([&] {
        next = &world.create("Next");
        GameObject& o = world.create("Hint");
        text = &o.add_component<ui::Text>("Olá kite");
        o.add_component<AutoType>().NextBT = next;
    });
    Frames(1);
    // The test never hides this object, so the typing component must have done it by the first
    // frame.
    EXPECT_FALSE(next->active_self());
    Frames(8);
    // After 9 frames the text is still incomplete, and after 29 it is whole. size() counts bytes,
    // and the accented letter takes two in UTF-8, but a shorter text still has fewer bytes.
    EXPECT_LT(text->text().size(), std::string("Olá kite").size());
    Frames(20);
    EXPECT_EQ(text->text(), "Olá kite");
    EXPECT_TRUE(next->active_self());
}

TEST(ImageOpenClose, OpacityPingPongsOverTwoSeconds) {
    EXPECT_FLOAT_EQ(Image_Open_Close::opacity_at(0), 0);
    EXPECT_FLOAT_EQ(Image_Open_Close::opacity_at(0.25), 0.25f);
    EXPECT_FLOAT_EQ(Image_Open_Close::opacity_at(1), 1);
    // Past 1 s the opacity falls, so 1.5 gives 0.5. At 2 s the cycle starts again, so 2.25 matches
    // 0.25.
    EXPECT_FLOAT_EQ(Image_Open_Close::opacity_at(1.5), 0.5f);
    EXPECT_FLOAT_EQ(Image_Open_Close::opacity_at(2.25), 0.25f);
}

}  // namespace
}  // namespace manja::ambience
