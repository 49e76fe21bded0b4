/*
 * Checks the camera's projection from world to screen or viewport, and the way back from a pixel
 * to a ray. Each test builds a small world with a single camera in it, projects known points and
 * compares them with results worked out by hand. Depth along the view comes back in z, and pixels
 * and viewport values grow upwards.
 */
#include "platform/render/camera.hpp"

#include <gtest/gtest.h>

#include "platform/core/world.hpp"

namespace manja::render {
namespace {

constexpr int kW = 1280, kH = 720;

struct Cam {
    World world;
    Camera* cam;
    // The position is set before look_at because the turn depends on where the camera stands. The
    // cam pointer refers to a component owned by world, so it is valid as long as this struct
    // lives.
    Cam(Vec3 at, Vec3 look) {
        auto& o = world.create("cam");
        o.transform().set_position(at);
        o.transform().look_at(look);
        cam = &o.add_component<Camera>();
    }
};

TEST(Camera, ProjectsWithTheGamesHandedness) {
    Cam c({0, 1, -10}, {0, 1, 0});
    struct Case {
        Vec3 world;
        float x, y;  // expected side of the screen centre: -1, 0, +1
    };
    const Case cases[] = {
        {{0, 1, 0}, 0, 0},  // straight ahead: the middle
        {{3, 1, 0}, 1, 0},  // +X is right on screen
        {{0, 4, 0}, 0, 1},  // +Y is up (pixels grow upwards)
        {{-3, -2, 0}, -1, -1},
    };
    for (const Case& k : cases) {
        const Vec3 s = c.cam->world_to_screen_point(k.world, kW, kH);
        EXPECT_NEAR(s.z, 10, 1e-3) << "distance along the view";
        // One pixel either side of the middle counts as the centre: with mid 640, 640.5 gives 0
        // and 642 gives 1.
        auto side = [](float v, float mid) { return v > mid + 1 ? 1.f : v < mid - 1 ? -1.f : 0.f; };
        EXPECT_EQ(side(s.x, kW / 2.f), k.x) << k.world.x << "," << k.world.y;
        EXPECT_EQ(side(s.y, kH / 2.f), k.y) << k.world.x << "," << k.world.y;
    }
    EXPECT_LT(c.cam->world_to_screen_point({0, 1, -20}, kW, kH).z, 0) << "behind the camera";
}

TEST(Camera, EdgeOfTheViewMatchesTheFieldOfView) {
    Cam c({0, 0, 0}, {0, 0, 1});
    c.cam->field_of_view = 90;  // the top edge is 45 degrees up
    // At depth 5 a 90 degree view reaches 5 * tan(45) = 5 units up, which is viewport y 1.
    // Sideways it reaches 16/9 times as far, about 8.89.
    EXPECT_NEAR(c.cam->world_to_viewport_point({0, 5, 5}, 16.f / 9).y, 1.0f, 1e-4);
    EXPECT_NEAR(c.cam->world_to_viewport_point({5 * 16.f / 9, 0, 5}, 16.f / 9).x, 1.0f, 1e-4);
}

TEST(Camera, RayThroughAPixelHitsWhatProjectsThere) {
    Cam c({2, 3, -8}, {-1, 5, 10});
    const Vec3 target{4, 7, 12};
    const Vec3 s = c.cam->world_to_screen_point(target, kW, kH);
    const auto ray = c.cam->screen_point_to_ray({s.x, s.y}, kW, kH);
    const Vec3 to = glm::normalize(target - ray.origin);
    // A dot product above 0.99999 allows an angle of about a quarter of a degree.
    EXPECT_GT(glm::dot(to, ray.direction), 0.99999f);
}

}  // namespace
}  // namespace manja::render
