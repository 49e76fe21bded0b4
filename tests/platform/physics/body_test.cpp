// Rigid bodies: falling onto the ground, gravity and kinematic switches, velocity clears.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/physics/physics_world.hpp"

namespace manja {
namespace {

// Keeps every solid contact it is told of.
class HitLog : public Component {
  public:
    // Keeps a copy of the contact, because the tests look at it after the step that reported it is
    // over.
    void on_collision_enter(const Collision& c) override { hits.push_back(c); }
    void on_trigger_enter(Collider&) override { ++trigger_enters; }

    std::vector<Collision> hits;
    int trigger_enters = 0;
};

class Bodies : public ::testing::Test {
  protected:
    Bodies() {
        // A slab whose top is at y = 0.
        ground.set_tag("Ground");
        // Centred at y = -0.5 and 1 high, the slab spans y from -1 to 0; in x and z it reaches
        // from -10 to 10.
        ground.transform().set_position(Vec3(0, -0.5f, 0));
        ground.add_component<BoxCollider>(Vec3(20, 1, 20));
        ground.add_component<HitLog>();
    }

    // Makes a dynamic box that logs its hits. The world owns it, and center shifts the collider
    // away from the object's origin without moving the object.
    GameObject& falling(Vec3 position, Vec3 size = Vec3(1), Vec3 center = Vec3(0)) {
        GameObject& o = world.create("box");
        o.transform().set_position(position);
        o.add_component<BoxCollider>(size, center);
        o.add_component<Rigidbody>();
        o.add_component<HitLog>();
        return o;
    }
    // Like log() below, it dereferences the lookup unchecked, so the object must have the
    // component; everything made by falling() does.
    static Rigidbody& body(GameObject& o) { return *o.get_component<Rigidbody>(); }
    static HitLog& log(GameObject& o) { return *o.get_component<HitLog>(); }
    // Rounds to whole frames of 1/60 s: 0.5 s is 30 frames and 0.2 s is 12.
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.step_frame(1.0 / 60);
    }
    // Each frame lasts exactly one fixed step, so a test can count physics steps, which frames of
    // 1/60 s do not line up with.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step_frame(World::kFixedStep);
    }

    // The order of these members matters: physics is built on world, and ground is created in it
    // before the constructor body adds its components. On the way out physics goes before world.
    World world;
    PhysicsWorld physics{world};
    GameObject& ground = world.create("ground");
};

// For a unit box the origin rests at scale.y * (0.5 - center.y). A scale of 2 gives 1.0, a scale
// of 0.2 gives 0.1, and a center raised by 0.5 puts the box's underside at the origin, so 0.
struct Landing {
    Vec3 scale;
    Vec3 center;
    float rest_y;  // where the object's origin comes to rest
};

class LandsOnGround : public Bodies, public ::testing::WithParamInterface<Landing> {};

TEST_P(LandsOnGround, OnceAndStaysThere) {
    const Landing l = GetParam();
    GameObject& box = falling(Vec3(0, 5, 0), Vec3(1), l.center);
    // Set after the collider and the body were added, so the physics also has to take up a later
    // change of scale.
    box.transform().set_local_scale(l.scale);

    // With scale 1 the box falls 4.5 m, which takes about 0.96 s and ends near 9.4 m/s; the rest
    // of the 3 s is for settling.
    seconds(3);
    ASSERT_EQ(log(box).hits.size(), 1u);
    // This refers into the log's vector, so it is not used after the second run, when another hit
    // could move the storage.
    const Collision& hit = log(box).hits.front();
    EXPECT_EQ(hit.game_object().tag(), "Ground");
    EXPECT_NEAR(hit.point.y, 0, 0.2f);       // within one step's fall of the surface
    EXPECT_LT(hit.relative_velocity.y, -5);  // it came down at several metres a second
    ASSERT_EQ(log(ground).hits.size(), 1u);
    EXPECT_EQ(&log(ground).hits.front().game_object(), &box);
    // Each side gets the velocity as seen from itself, so the two values are equal with opposite
    // signs.
    EXPECT_NEAR(log(ground).hits.front().relative_velocity.y, -hit.relative_velocity.y, 1e-4f);

    EXPECT_NEAR(box.transform().position().y, l.rest_y, 0.02f);
    EXPECT_NEAR(glm::length(body(box).velocity()), 0, 0.05f);

    seconds(3);  // resting, asleep or not, is no new contact
    EXPECT_EQ(log(box).hits.size(), 1u);
    EXPECT_EQ(log(ground).hits.size(), 1u);
    EXPECT_NEAR(box.transform().position().y, l.rest_y, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LandsOnGround,
                         ::testing::Values(Landing{Vec3(1), Vec3(0), 0.5f},
                                           Landing{Vec3(2), Vec3(0), 1.0f},
                                           Landing{Vec3(1, 0.2f, 1), Vec3(0), 0.1f},
                                           Landing{Vec3(1), Vec3(0, 0.5f, 0), 0.0f}));

TEST_F(Bodies, SmallFastBodyDoesNotPassThroughAThinGround) {
    GameObject& thin = world.create("thin");
    thin.set_tag("Ground");
    thin.transform().set_position(Vec3(40, -0.01f, 0));
    thin.add_component<BoxCollider>(Vec3(4, 0.02f, 4));
    // From 60 m it meets the ground at over 30 m/s: three times its size in one step.
    GameObject& pebble = falling(Vec3(40, 60, 0), Vec3(0.2f));
    // The fall of 60 m takes about 3.5 s and ends near 34 m/s, or 0.69 m in a step of 0.02 s.
    // Checking only the positions at step ends could miss a slab 0.02 thick.
    seconds(5);
    ASSERT_EQ(log(pebble).hits.size(), 1u);
    EXPECT_EQ(log(pebble).hits.front().game_object().tag(), "Ground");
    EXPECT_NEAR(pebble.transform().position().y, 0.1f, 0.02f);
}

TEST_F(Bodies, ColliderWithoutVolumeFallsThroughEverything) {
    GameObject& box = falling(Vec3(0, 2, 0), Vec3(1, 0, 1));
    // Free fall covers about 11 m in 1.5 s, so the box ends far below the underside of the slab at
    // y = -1.
    seconds(1.5);
    EXPECT_TRUE(log(box).hits.empty());
    EXPECT_TRUE(log(ground).hits.empty());
    EXPECT_LT(box.transform().position().y, -2);
}

TEST_F(Bodies, GravitySwitchesAtAnyTime) {
    GameObject& box = falling(Vec3(0, 5, 0));
    body(box).set_use_gravity(false);
    seconds(3);  // long enough for a still body to fall asleep
    EXPECT_EQ(box.transform().position().y, 5);
    EXPECT_EQ(body(box).velocity(), Vec3(0));

    // This has to wake a body that may have fallen asleep; left asleep it would hang at y = 5.
    // Half a second of fall then gives about 1.2 m and 4.9 m/s.
    body(box).set_use_gravity(true);
    seconds(0.5);
    EXPECT_LT(box.transform().position().y, 4.5f);
    EXPECT_LT(body(box).velocity().y, -3);

    body(box).set_use_gravity(false);
    // Read after the switch, as the speed to be kept. Gravity still acting for 0.2 s would add
    // about 2 m/s, far beyond the tolerance.
    const float vy = body(box).velocity().y;
    seconds(0.2);
    EXPECT_NEAR(body(box).velocity().y, vy, 1e-3f);  // keeps going, no longer speeds up
}

TEST_F(Bodies, KinematicOnThenOffClearsBothVelocities) {
    GameObject& box = falling(Vec3(0, 20, 0));
    seconds(0.5);
    body(box).set_angular_velocity(Vec3(1, 2, 3));
    ASSERT_LT(body(box).velocity().y, -3);
    const float y = box.transform().position().y;

    body(box).set_is_kinematic(true);
    // No step runs between the two switches, so the velocities must be cleared by the calls
    // themselves and not by a later step.
    body(box).set_is_kinematic(false);
    EXPECT_EQ(body(box).velocity(), Vec3(0));
    EXPECT_EQ(body(box).angular_velocity(), Vec3(0));

    // It starts falling again from rest, from where it was.
    steps(1);
    // One step of 0.02 s from rest gives 9.81 * 0.02 = 0.196 m/s. The move uses this new velocity,
    // so the box drops 0.196 * 0.02 = 0.0039 m.
    EXPECT_NEAR(body(box).velocity().y, -9.81f * 0.02f, 1e-3f);
    EXPECT_NEAR(box.transform().position().y, y - 9.81f * 0.02f * 0.02f, 1e-3f);
    EXPECT_EQ(body(box).angular_velocity(), Vec3(0));
}

TEST_F(Bodies, KinematicBodyHoldsItsTransformAcrossSteps) {
    GameObject& box = falling(Vec3(0, 20, 0));
    seconds(0.5);
    body(box).set_is_kinematic(true);
    const Vec3 held = box.transform().position();
    seconds(0.5);
    EXPECT_EQ(box.transform().position(), held);
    EXPECT_EQ(body(box).velocity(), Vec3(0));

    body(box).set_is_kinematic(false);
    EXPECT_EQ(body(box).velocity(), Vec3(0));
    seconds(0.5);
    // Falling from rest covers about 1.2 m in this half second, so 0.5 m leaves ample room.
    EXPECT_LT(box.transform().position().y, held.y - 0.5f);
}

TEST_F(Bodies, ClearVelocityStopsWithoutChangingKind) {
    GameObject& box = falling(Vec3(0, 20, 0));
    seconds(0.5);
    body(box).clear_velocity();
    EXPECT_EQ(body(box).velocity(), Vec3(0));
    EXPECT_FALSE(body(box).is_kinematic());
}

TEST_F(Bodies, KinematicBodyPushesDynamicOnesButMeetsNoFixedShape) {
    GameObject& pusher = falling(Vec3(-3, 0.5f, 0));
    body(pusher).set_is_kinematic(true);
    GameObject& crate = falling(Vec3(0, 0.5f, 0));
    seconds(0.5);  // the crate settles; the kinematic box sits on the ground, overlapping none
    EXPECT_TRUE(log(pusher).hits.empty());
    EXPECT_EQ(log(ground).hits.size(), 1u);

    // The pusher covers 60 * 0.05 = 3 m. Its front starts at x = -2.5 and meets the crate's near
    // face at -0.5 after about 40 steps.
    for (int i = 0; i < 60; ++i) {
        pusher.transform().translate(Vec3(0.05f, 0, 0));
        world.step_frame(World::kFixedStep);
    }
    // The pusher ends at x = 0; the crate was shoved ahead of it (and may slide off and be met
    // again).
    ASSERT_FALSE(log(pusher).hits.empty());
    for (const Collision& hit : log(pusher).hits) EXPECT_EQ(&hit.game_object(), &crate);
    // With the pusher's front at x = 0.5, a crate 1 wide has its centre at 1.0 or beyond; 0.9
    // allows for a little overlap.
    EXPECT_GT(crate.transform().position().x, 0.9f);
}

TEST_F(Bodies, DisablingTheOnlyColliderLeavesAFallingBodyWithNoShape) {
    GameObject& box = falling(Vec3(0, 0.5f, 0));
    seconds(0.5);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);

    auto& collider = *box.get_component<Collider>();
    collider.set_enabled(false);
    EXPECT_EQ(collider.attached_rigidbody(), nullptr);
    // The box has been resting and may be asleep, and a sleeping body would not start to fall.
    // Once awake it drops about 4.9 m in the next second.
    body(box).wake_up();
    seconds(1);
    EXPECT_LT(box.transform().position().y, -3);

    // Back on, far below: it is part of the body again and lands on nothing.
    collider.set_enabled(true);
    EXPECT_EQ(collider.attached_rigidbody(), &body(box));
    seconds(0.2);
    // The one hit is the first landing; the box is now below the slab, so its collider coming back
    // adds none.
    EXPECT_EQ(log(ground).hits.size(), 1u);
}

TEST_F(Bodies, BodyOnAChildObjectFollowsItsParent) {
    GameObject& player = world.create("player");
    GameObject& kite = world.create("kite", &player.transform());
    kite.transform().set_local_position(Vec3(0, 10, 0));
    kite.add_component<BoxCollider>();
    auto& rb = kite.add_component<Rigidbody>();
    // Without gravity the kite has no motion of its own, so a change in its position can only come
    // from the parent.
    rb.set_use_gravity(false);
    steps(2);

    player.transform().set_position(Vec3(5, 0, 0));
    steps(2);
    EXPECT_NEAR(kite.transform().position().x, 5, 1e-5f);
    EXPECT_NEAR(kite.transform().local_position().y, 10, 1e-5f);

    rb.set_use_gravity(true);
    // Ten steps from rest add up to 9.81 * 0.0004 * 55 = 0.22 m of fall, which puts the local
    // height near 9.78. The world x must still be the one the parent gave it.
    steps(10);
    EXPECT_LT(kite.transform().local_position().y, 9.9f);
    EXPECT_NEAR(kite.transform().position().x, 5, 1e-4f);
}

}  // namespace
}  // namespace manja
