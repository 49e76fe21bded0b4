/*
 * Checks the rotation, movement and parenting rules of Transform by placing objects in a World and
 * comparing what they report with values worked out by hand. Each test builds its own World and
 * works through the references that create() and transform() hand back, so nothing carries over
 * between tests. The convention tests go from Euler angles to axis vectors and from set angles to
 * angles read back. The hierarchy tests set a local or a world value and read the other kind,
 * which exercises the parent's scale, rotation and position together.
 */
#include "platform/core/transform.hpp"

#include <gtest/gtest.h>

#include "platform/core/world.hpp"

namespace manja {
namespace {

// Uses EXPECT, not ASSERT, so a wrong vector reports all of its bad components and the calling
// test goes on. The tolerance is absolute and applies to each component separately.
void ExpectVec(Vec3 actual, Vec3 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Angles are in degrees: x is pitch, y is yaw and z is roll. The three axes are the directions
// expected in world space.
struct AxisCase {
    Vec3 euler;
    Vec3 forward, up, right;
};

// Left-handed, +Z forward: yaw 90 turns forward to +X, pitch 90 turns it down, roll 90 turns
// up to -X.
TEST(TransformConventions, EulerAnglesTurnTheAxesAsTheGameExpects) {
    const AxisCase cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{0, 0, 180}, {0, 0, 1}, {0, -1, 0}, {-1, 0, 0}},
    };
    World world;
    // One object serves all the cases, so set_euler_angles must replace the rotation. If it added
    // to the old one, the pitch case would start from the yaw of 90 before it.
    Transform& t = world.create("kite").transform();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        t.set_euler_angles(c.euler);
        ExpectVec(t.forward(), c.forward);
        ExpectVec(t.up(), c.up);
        ExpectVec(t.right(), c.right);
    }
}

TEST(TransformConventions, RollIsAppliedFirstThenPitchThenYaw) {
    World world;
    Transform& t = world.create("kite").transform();
    // Roll 90 turns up to -X first; the yaw of 90 then turns -X to +Z.
    t.set_euler_angles({0, 90, 90});
    // This tells the orders apart: with the yaw first, up would stay at +Y and the roll about
    // world Z would then leave it at -X.
    ExpectVec(t.up(), {0, 0, 1});
    // The roll turns about forward and so cannot move it; only the yaw takes +Z to +X.
    ExpectVec(t.forward(), {1, 0, 0});
    // Pitch 30 and yaw 45 together keep their meaning as read back.
    t.set_euler_angles({30, 45, 0});
    ExpectVec(t.euler_angles(), {30, 45, 0});
}

TEST(TransformConventions, AnglesReadBackInZeroTo360) {
    struct Case {
        Vec3 set, read;
    };
    // Pitch stays away from 90 and 270 here, because there yaw and roll turn about the same line
    // and cannot be read back separately. Negative input gains a full turn, as -60 reads 300, and
    // 370 loses one and reads 10.
    const Case cases[] = {
        {{0, -90, 0}, {0, 270, 0}},       {{0, 0, -90}, {0, 0, 270}},
        {{-60, 0, 0}, {300, 0, 0}},       {{10, 370, 0}, {10, 10, 0}},
        {{20, 200, 45}, {20, 200, 45}},   {{0, 0, 360}, {0, 0, 0}},
        {{350, 10, 280}, {350, 10, 280}},
    };
    World world;
    Transform& t = world.create("o").transform();
    for (const auto& c : cases) {
        t.set_euler_angles(c.set);
        const Vec3 r = t.euler_angles();
        SCOPED_TRACE(testing::Message() << r.x << "," << r.y << "," << r.z);
        ExpectVec(r, c.read, 1e-3f);
        // The range is half open, so a full turn must read 0 and not 360. ExpectVec alone would
        // let -0.0005 pass for an expected 0; the lower bound here does not.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(r[i], 0.0f);
            EXPECT_LT(r[i], 360.0f);
        }
    }
}

TEST(TransformConventions, TranslateAndRotateUseOwnAxesUnlessTold) {
    World world;
    Transform& t = world.create("kite").transform();
    t.set_euler_angles({0, 90, 0});
    t.translate({0, 0, 2});  // forward in own axes is +X
    ExpectVec(t.position(), {2, 0, 0});
    // World space ignores the yaw, so z grows by 1: (2, 0, 0) becomes (2, 0, 1).
    t.translate({0, 0, 1}, Space::World);
    ExpectVec(t.position(), {2, 0, 1});

    // Rolling in own axes turns about the object's forward (+X now), not world Z.
    t.rotate({0, 0, 90});
    ExpectVec(t.forward(), {1, 0, 0});
    // With a yaw of 90 the object's right is -Z. A roll of 90 turns up towards the object's left,
    // which is +Z.
    ExpectVec(t.up(), {0, 0, 1});
    EXPECT_NEAR(t.euler_angles().z, 90, 1e-3f);

    Transform& w = world.create("w").transform();
    w.set_euler_angles({0, 90, 0});
    w.rotate({90, 0, 0}, Space::World);  // world X pitch after the yaw
    // Forward already lies along world X, the axis of this turn, so it stays. A pitch about the
    // object's own X would have turned it down instead.
    ExpectVec(w.forward(), {1, 0, 0});
    ExpectVec(w.up(), {0, 0, 1});
}

TEST(TransformConventions, LookAtKeepsWorldUp) {
    World world;
    Transform& t = world.create("camera").transform();
    t.set_position({0, 1, 0});
    // The target is level with the camera and the offset is (10, 0, 10), so the yaw is 45 and no
    // pitch or roll is needed.
    t.look_at({10, 1, 10});
    ExpectVec(t.forward(), glm::normalize(Vec3(1, 0, 1)));
    ExpectVec(t.up(), {0, 1, 0});
    EXPECT_NEAR(t.euler_angles().y, 45, 1e-3f);
    EXPECT_NEAR(t.euler_angles().z, 0, 1e-3f);
    t.look_at({0, 11, 10});  // 45 degrees upwards: pitch reads 315
    EXPECT_NEAR(t.euler_angles().x, 315, 1e-3f);
    // Up should be about cos 45 = 0.71 in y; a negative value would mean the camera had flipped
    // over while looking up.
    EXPECT_GT(t.up().y, 0.5f);
}

TEST(TransformHierarchy, LocalAndWorldValuesCompose) {
    World world;
    GameObject& parent = world.create("roof");
    GameObject& child = world.create("hand", &parent.transform());
    parent.transform().set_position({10, 0, 0});
    parent.transform().set_euler_angles({0, 90, 0});
    parent.transform().set_local_scale({2, 2, 2});
    child.transform().set_local_position({0, 0, 1});
    // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0), then
    // moved by the parent's (10, 0, 0).
    ExpectVec(child.transform().position(), {12, 0, 0});
    ExpectVec(child.transform().lossy_scale(), {2, 2, 2});
    EXPECT_NEAR(child.transform().euler_angles().y, 90, 1e-3f);

    child.transform().set_position({10, 4, 0});
    // The way back divides by the parent's scale: a world offset of 4 in y becomes 2 locally, and
    // the yaw leaves y alone.
    ExpectVec(child.transform().local_position(), {0, 2, 0});

    // Re-parenting keeps the world placement by default.
    child.transform().set_parent(nullptr);
    ExpectVec(child.transform().position(), {10, 4, 0});
    // Without a parent, the scale of 2 that came from the roof has to move into the child's own
    // local scale to keep its size.
    ExpectVec(child.transform().local_scale(), {2, 2, 2});
    child.transform().set_parent(&parent.transform());
    ExpectVec(child.transform().local_position(), {0, 2, 0});
}

TEST(TransformHierarchy, FindChildrenAndSiblingOrder) {
    World world;
    GameObject& root = world.create("Canvas");
    GameObject& a = world.create("A", &root.transform());
    world.create("B", &root.transform());
    GameObject& deep = world.create("Deep", &a.transform());
    // The path is relative to the transform it is called on and names one level per slash. A path
    // that matches nothing gives null.
    EXPECT_EQ(root.transform().find("A/Deep"), &deep.transform());
    EXPECT_EQ(root.transform().find("Missing"), nullptr);
    // A moves behind B, so the children go from A, B to B, A and A's index becomes 1.
    a.transform().set_as_last_sibling();
    EXPECT_EQ(root.transform().child(0)->game_object().name(), "B");
    EXPECT_EQ(a.transform().sibling_index(), 1u);
    // A parent can't become its own descendant's child.
    root.transform().set_parent(&deep.transform());
    // The request is refused and root stays without a parent. Accepting it would close the loop
    // root, A, Deep, root, and a walk up the parents would never end.
    EXPECT_EQ(root.transform().parent(), nullptr);
}

}  // namespace
}  // namespace manja
