// Trigger contacts between box colliders without bodies (strings crossing), moving bodies
// entering triggers, and hooks that destroy or disable what they touch.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/physics/physics_world.hpp"

namespace manja {
namespace {

using Events = std::vector<std::string>;

// Notes every contact hook with the other object's name.
class ContactLog : public Component {
  public:
    void on_trigger_enter(Collider& other) override {
        // The event is noted before on_enter runs, because that callback may destroy or switch off
        // either object.
        events.push_back("enter " + other.game_object().name());
        others.push_back(&other);
        if (on_enter) on_enter(other);
    }
    void on_trigger_exit(Collider& other) override {
        events.push_back("exit " + other.game_object().name());
    }
    void on_collision_enter(const Collision& c) override {
        events.push_back("hit " + c.game_object().name());
    }

    Events events;
    // Only enters add to this, never exits, and it tells apart two colliders of one object, which
    // share a name in events. The pointers are not owned and hold only as long as the colliders
    // live.
    std::vector<Collider*> others;
    std::function<void(Collider&)> on_enter;
};

// Moves its object forward in its own axes every physics step, as the kites fly.
class Mover : public Component {
  public:
    explicit Mover(float per_step) : per_step_(per_step) {}
    // Runs once per physics step and not once per frame, so the distance covered is per_step_
    // times the number of steps.
    void fixed_update() override { transform().translate(Vec3(0, 0, per_step_)); }

  private:
    float per_step_;
};

class Triggers : public ::testing::Test {
  protected:
    // Makes a box trigger without a body. The tag is the same for all of them, so the logs tell
    // objects apart by name.
    GameObject& trigger(const std::string& name, Vec3 position, Vec3 euler, Vec3 size) {
        GameObject& o = world.create(name);
        o.set_tag("Player");
        o.transform().set_position(position);
        o.transform().set_euler_angles(euler);
        o.add_component<BoxCollider>(size).set_is_trigger(true);
        o.add_component<ContactLog>();
        return o;
    }
    static ContactLog& log(GameObject& o) { return *o.get_component<ContactLog>(); }
    // Two frames last 0.033 s, enough for at least one physics step of 0.02 s; 30 frames make 25
    // steps.
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step_frame(1.0 / 60);
    }

    // Physics is declared after the world it refers to, so it is also destroyed first.
    World world;
    PhysicsWorld physics{world};
};

// For strings turned about Y only, the height decides: boxes of equal thickness overlap when their
// centres are less than one thickness apart. With 0.05, a height of 0.03 touches and 0.06 does
// not.
struct Crossing {
    Vec3 euler;       // of the second string; the first lies along Z
    float thickness;  // of both strings
    float height;     // of the second string above the first
    bool touches;
};

class CrossingStrings : public Triggers, public ::testing::WithParamInterface<Crossing> {};

TEST_P(CrossingStrings, ReportOneEnterEachAndOneExitWhenApart) {
    const Crossing c = GetParam();
    const Vec3 size(c.thickness, c.thickness, 30);
    GameObject& a = trigger("a", Vec3(0, 10, 0), Vec3(0), size);
    GameObject& b = trigger("b", Vec3(0, 10 + c.height, 0), c.euler, size);

    // Ten frames hold about eight physics steps, so a contact that was reported again on every
    // step would show up as extra enters.
    frames(10);
    if (!c.touches) {
        EXPECT_TRUE(log(a).events.empty());
        EXPECT_TRUE(log(b).events.empty());
        return;
    }
    EXPECT_EQ(log(a).events, (Events{"enter b"}));
    EXPECT_EQ(log(b).events, (Events{"enter a"}));
    EXPECT_EQ(log(a).others, (std::vector<Collider*>{b.get_component<Collider>()}));
    EXPECT_EQ(log(a).others.front()->tag(), "Player");

    // Moved along the world's up, because the second string's own Y axis is tilted in the cases
    // with a pitch or a roll.
    b.transform().translate(Vec3(0, 5, 0), Space::World);
    frames(10);
    EXPECT_EQ(log(a).events, (Events{"enter b", "exit b"}));
    EXPECT_EQ(log(b).events, (Events{"enter a", "exit a"}));
}

INSTANTIATE_TEST_SUITE_P(Angles, CrossingStrings,
                         ::testing::Values(Crossing{Vec3(0, 90, 0), 0.05f, 0, true},
                                           Crossing{Vec3(0, 45, 0), 0.05f, 0.03f, true},
                                           Crossing{Vec3(0, 10, 0), 0.07f, 0, true},
                                           Crossing{Vec3(0, 3, 0), 0.1f, 0.05f, true},
                                           Crossing{Vec3(30, 60, 0), 0.07f, 0, true},
                                           Crossing{Vec3(-20, 120, 15), 0.01f, 0.005f, true},
                                           Crossing{Vec3(0, 90, 0), 0.05f, 0.06f, false},
                                           Crossing{Vec3(0, 30, 0), 0.07f, 0.2f, false}));

// A box without volume can come from its own size or from the object's scale; the last case has a
// full size and a scale of 0 in y.
struct ZeroSize {
    Vec3 size;
    Vec3 scale;
};

class ZeroSizeTrigger : public Triggers, public ::testing::WithParamInterface<ZeroSize> {};

TEST_P(ZeroSizeTrigger, NeverReports) {
    // Turned by 90 degrees it lies along X and passes through the origin, where the other box is
    // placed. With any volume there, that box would touch it.
    GameObject& string = trigger("string", Vec3(0), Vec3(0, 90, 0), Vec3(0.07f, 0.07f, 30));
    GameObject& dead = trigger("dead", Vec3(0), Vec3(0), GetParam().size);
    dead.transform().set_local_scale(GetParam().scale);
    frames(20);
    dead.transform().translate(Vec3(0.01f, 0, 0));  // moving it changes nothing
    frames(20);
    EXPECT_TRUE(log(string).events.empty());
    EXPECT_TRUE(log(dead).events.empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ZeroSizeTrigger,
                         ::testing::Values(ZeroSize{Vec3(0), Vec3(1)},
                                           ZeroSize{Vec3(0.07f, 0.07f, 0), Vec3(1)},
                                           ZeroSize{Vec3(0, 0.07f, 30), Vec3(1)},
                                           ZeroSize{Vec3(0.07f, 0.07f, 30), Vec3(1, 0, 1)}));

TEST_F(Triggers, StringGrowingFromZeroReportsOnceItReaches) {
    // The player's string: its box runs from the hand 0.5 behind the hand point to the kite.
    GameObject& other = trigger("other", Vec3(0), Vec3(0, 90, 0), Vec3(0.1f, 0.1f, 30));
    GameObject& hand = trigger("hand", Vec3(0, 0, -5), Vec3(0), Vec3(0));
    auto& box = *hand.get_component<BoxCollider>();

    // Stays negative until the first contact, which also ends the loop. If no contact comes, the
    // lower bound below fails.
    float reached_at = -1;
    for (float d = 0; d <= 10 && reached_at < 0; d += 0.25f) {
        // The centre at d/2 - 0.5 with length d keeps the near end at -0.5 and puts the far end at
        // d - 0.5. For d = 4 the box runs from -0.5 to 3.5 in the hand's own axes.
        box.set_center(Vec3(0, 0, d * 0.5f - 0.5f));
        box.set_size(Vec3(0.07f, 0.07f, d));
        // Two frames make sure that a physics step sees this length before the log is read.
        frames(2);
        if (!log(hand).events.empty()) reached_at = d;
    }
    // The far end is at d - 5.5; the other string is 0.1 thick around z = 0.
    EXPECT_GE(reached_at, 5.25f);
    // The near face of the other string is at z = -0.05. A length of 5.25 ends at -0.25 and 5.5
    // ends at 0, so contact is due at 5.5; the bounds allow one increment either way.
    EXPECT_LE(reached_at, 5.75f);
    EXPECT_EQ(log(hand).events, (Events{"enter other"}));
    EXPECT_EQ(log(other).events, (Events{"enter hand"}));

    // Collapsed again, as when the kite is cut.
    box.set_center(Vec3(0));
    box.set_size(Vec3(0));
    frames(2);
    // Shrinking to nothing ends the contact with an exit, unlike a collider that is disabled,
    // which leaves without one.
    EXPECT_EQ(log(hand).events, (Events{"enter other", "exit other"}));
}

struct Flier {
    bool kinematic;
};

class MovedBody : public Triggers, public ::testing::WithParamInterface<Flier> {};

TEST_P(MovedBody, TranslatedByGameCodeEntersTheTriggerItReaches) {
    GameObject& zone = trigger("zone", Vec3(0, 0, 5), Vec3(0), Vec3(2));
    GameObject& kite = world.create("kite");
    kite.transform().set_position(Vec3(0, 0, -5));
    kite.add_component<BoxCollider>(Vec3(0.5f));
    auto& body = kite.add_component<Rigidbody>();
    // Both kinds must act alike here: a dynamic body moved through its transform has to report the
    // same contacts as a kinematic one.
    body.set_is_kinematic(GetParam().kinematic);
    // Without this the dynamic case would fall away from the zone, and the exact check of y = 0 at
    // the end could not hold.
    body.set_use_gravity(false);
    kite.add_component<Mover>(0.2f);
    kite.add_component<ContactLog>();

    // 25 steps (0.5 s) bring its front to z = -0.25; the zone begins at z = 4.
    frames(30);
    EXPECT_TRUE(log(kite).events.empty());
    // 25 steps of 0.2 are 5 units, from z = -5 to 0. The check also shows that each step moved the
    // object exactly once.
    EXPECT_NEAR(kite.transform().position().z, -5 + 0.2f * 25, 1e-4f);

    frames(30);  // 50 steps: z = 5, inside
    EXPECT_EQ(log(kite).events, (Events{"enter zone"}));
    EXPECT_EQ(log(zone).events, (Events{"enter kite"}));
    // The hook is handed the collider, and the body must be reachable from it.
    EXPECT_EQ(log(zone).others.front()->attached_rigidbody(), &body);
    // The physics never moved it on its own.
    EXPECT_NEAR(kite.transform().position().z, -5 + 0.2f * 50, 1e-4f);
    EXPECT_EQ(kite.transform().position().y, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MovedBody, ::testing::Values(Flier{true}, Flier{false}));

TEST_F(Triggers, EveryColliderOfABodyReportsAsItself) {
    GameObject& zone = trigger("zone", Vec3(0, 0, 2.5f), Vec3(0), Vec3(0.5f));
    GameObject& kite = world.create("kite");
    auto& hull = kite.add_component<BoxCollider>(Vec3(1));
    // The tip spans z from 2.1 to 2.3 and the zone from 2.25 to 2.75, so they overlap. The hull
    // ends at 0.5 and stays outside.
    auto& tip = kite.add_component<BoxCollider>(Vec3(0.2f), Vec3(0, 0, 2.2f));
    kite.add_component<Rigidbody>().set_use_gravity(false);
    frames(5);
    EXPECT_EQ(log(zone).others, (std::vector<Collider*>{&tip}));

    // The tip moves out of the zone and the hull into it: one pair ends, the other begins.
    tip.set_center(Vec3(0, 0, -2));
    // The hull now spans z from 1.5 to 2.5, inside the zone's reach, while the tip has gone to
    // about -2.
    hull.set_center(Vec3(0, 0, 2));
    frames(5);
    // The hull's enter comes before the tip's exit. Both carry the name of the kite, so the list
    // of colliders below is needed to show which one entered.
    EXPECT_EQ(log(zone).events, (Events{"enter kite", "enter kite", "exit kite"}));
    EXPECT_EQ(log(zone).others, (std::vector<Collider*>{&tip, &hull}));
}

TEST_F(Triggers, CollidersOfOneObjectNeverMeetEachOther) {
    GameObject& kite = world.create("kite");
    kite.add_component<BoxCollider>(Vec3(1));
    // This trigger fully encloses the solid box of the same object, so the two would report at
    // once if colliders of one object could meet.
    kite.add_component<BoxCollider>(Vec3(2)).set_is_trigger(true);
    kite.add_component<Rigidbody>().set_use_gravity(false);
    kite.add_component<ContactLog>();
    GameObject& post = trigger("post", Vec3(10, 0, 0), Vec3(0), Vec3(1));
    // The same pairing on an object without a body. It stands 10 away, so the kite and the post
    // cannot touch each other either.
    post.add_component<BoxCollider>(Vec3(0.5f));
    frames(5);
    EXPECT_TRUE(log(kite).events.empty());
    EXPECT_TRUE(log(post).events.empty());
}

// If the first object dies in its own hook, the second has not been told yet and hears nothing. If
// the second dies, the first has already noted "enter second". Neither survivor may get an exit
// afterwards.
struct Doomed {
    bool first;  // the destroyed side was created first (its hooks run first)
    Events survivor_sees;
};

class DestroyedInHook : public Triggers, public ::testing::WithParamInterface<Doomed> {};

TEST_P(DestroyedInHook, SurvivorGetsNoFurtherEvents) {
    const Doomed d = GetParam();
    // The creation order is the same in both cases, since it decides whose hooks run first; only
    // the choice of the doomed one changes.
    GameObject* first = &trigger("first", Vec3(0), Vec3(0), Vec3(0.05f, 0.05f, 30));
    GameObject* second = &trigger("second", Vec3(0), Vec3(0, 90, 0), Vec3(0.05f, 0.05f, 30));
    GameObject& doomed = d.first ? *first : *second;
    GameObject& survivor = d.first ? *second : *first;
    // The lambda holds references to locals of this test, which is fine because the hook runs
    // inside frames() below.
    log(doomed).on_enter = [&](Collider&) { world.destroy(doomed); };
    // Taken once, so the checks go to the survivor's log alone; the doomed object's log must not
    // be touched after the hook has run.
    ContactLog& survivor_log = log(survivor);

    frames(2);  // the first physics step
    EXPECT_EQ(survivor_log.events, d.survivor_sees);
    frames(10);
    EXPECT_EQ(world.find(d.first ? "first" : "second"), nullptr);
    EXPECT_EQ(survivor_log.events, d.survivor_sees);  // no exit from a destroyed object
}

INSTANTIATE_TEST_SUITE_P(Order, DestroyedInHook,
                         ::testing::Values(Doomed{true, {}}, Doomed{false, {"enter second"}}));

TEST_F(Triggers, DeactivatingTheOtherSideDropsItsContactsAndReactivatingMeetsAgain) {
    // All three strings cross at the origin, so every pair touches from the first step.
    GameObject& a = trigger("a", Vec3(0), Vec3(0), Vec3(0.05f, 0.05f, 30));
    GameObject& b = trigger("b", Vec3(0), Vec3(0, 90, 0), Vec3(0.05f, 0.05f, 30));
    GameObject& c = trigger("c", Vec3(0), Vec3(0, 45, 0), Vec3(0.05f, 0.05f, 30));
    // a's hooks run first: it switches b off before b hears of anything.
    log(a).on_enter = [&](Collider& other) {
        if (&other.game_object() == &b) b.set_active(false);
    };
    frames(3);
    EXPECT_EQ(log(a).events, (Events{"enter b", "enter c"}));
    EXPECT_TRUE(log(b).events.empty());
    // The pair of b and c was due in the same step too, but b is already off when its turn comes,
    // so c hears only of a.
    EXPECT_EQ(log(c).events, (Events{"enter a"}));

    // Otherwise a would switch b off again as soon as it came back.
    log(a).on_enter = nullptr;
    b.set_active(true);
    frames(3);
    // The contact between a and c lasted the whole time, so it is not entered again; only the
    // pairs with b start anew.
    EXPECT_EQ(log(a).events, (Events{"enter b", "enter c", "enter b"}));
    EXPECT_EQ(log(b).events, (Events{"enter a", "enter c"}));
    EXPECT_EQ(log(c).events, (Events{"enter a", "enter b"}));

    // A disabled collider leaves without an exit; the component itself still hears nothing.
    c.get_component<Collider>()->set_enabled(false);
    frames(3);
    // The last event is still the enter of b, so no "exit c" was added.
    EXPECT_EQ(log(a).events.back(), "enter b");
    EXPECT_EQ(log(c).events, (Events{"enter a", "enter b"}));
}

TEST_F(Triggers, ComponentsThatAreDisabledHearNothing) {
    GameObject& a = trigger("a", Vec3(0), Vec3(0), Vec3(0.05f, 0.05f, 30));
    GameObject& b = trigger("b", Vec3(0), Vec3(0, 90, 0), Vec3(0.05f, 0.05f, 30));
    // This disables the logging component and not the collider. The contact still takes place, and
    // the other side is told of it.
    log(a).set_enabled(false);
    frames(3);
    EXPECT_TRUE(log(a).events.empty());
    EXPECT_EQ(log(b).events, (Events{"enter a"}));
}

TEST(PhysicsLifetime, ObjectsMadeBeforeThePhysicsWorldJoinIt) {
    World world;
    GameObject& a = world.create("a");
    a.add_component<BoxCollider>(Vec3(1)).set_is_trigger(true);
    auto& log = a.add_component<ContactLog>();
    GameObject& b = world.create("b");
    b.add_component<BoxCollider>(Vec3(1));
    b.add_component<Rigidbody>().set_use_gravity(false);

    // Built last on purpose: it has to pick up the colliders and the body that are already in the
    // world.
    PhysicsWorld physics(world);
    // The physics world registers itself with the world's services, and its destructor takes that
    // entry out again, as the next test checks.
    EXPECT_EQ(world.services().find<PhysicsWorld>(), &physics);
    EXPECT_EQ(physics.collider_count(), 2u);
    // Both objects have a collider, but only b has a Rigidbody; a plain collider does not count as
    // a body.
    EXPECT_EQ(physics.body_count(), 1u);
    world.step_frame(0.02);
    EXPECT_EQ(log.events, (Events{"enter b"}));
}

TEST(PhysicsLifetime, PhysicsWorldDestroyedBeforeTheWorldIsSafe) {
    World world;
    // Held by pointer so that it can be destroyed while the world lives on, the reverse of the
    // usual order.
    auto physics = std::make_unique<PhysicsWorld>(world);
    GameObject& a = world.create("a");
    a.add_component<BoxCollider>(Vec3(0.05f, 0.05f, 30)).set_is_trigger(true);
    auto& log = a.add_component<ContactLog>();
    GameObject& b = world.create("b");
    b.transform().set_euler_angles(Vec3(0, 90, 0));
    b.add_component<BoxCollider>(Vec3(0.05f, 0.05f, 30)).set_is_trigger(true);
    GameObject& falling = world.create("falling");
    falling.transform().set_position(Vec3(0, 10, 0));
    falling.add_component<BoxCollider>();
    falling.add_component<Rigidbody>();
    // Five physics steps: enough for a and b to meet and for the box to start falling.
    world.step_frame(0.1);
    EXPECT_EQ(log.events, (Events{"enter b"}));
    const float y = falling.transform().position().y;
    EXPECT_LT(y, 10);

    // From here on the objects still carry colliders and a body that were in use by the physics
    // world, with an open contact between a and b.
    physics.reset();
    EXPECT_EQ(world.services().find<PhysicsWorld>(), nullptr);
    world.step_frame(0.1);
    EXPECT_EQ(falling.transform().position().y, y);  // nothing simulates it any more
    EXPECT_EQ(falling.get_component<Collider>()->attached_rigidbody(), nullptr);

    // Switching things off and on and destroying them touches no physics world now.
    a.set_active(false);
    // Each line from here on goes through a point where a component would normally join or leave
    // the physics world: switching on, being added, being destroyed.
    a.set_active(true);
    GameObject& late = world.create("late");
    late.add_component<BoxCollider>();
    late.add_component<Rigidbody>();
    world.destroy(b);
    world.step_frame(0.1);
    // Destroying b ended a contact that was still open, yet no exit and no second enter may
    // appear.
    EXPECT_EQ(log.events, (Events{"enter b"}));
}

TEST(PhysicsLifetime, WorldWithoutPhysicsStepsItsCollidersAsNothing) {
    World world;
    GameObject& o = world.create("box");
    o.transform().set_position(Vec3(0, 3, 0));
    o.add_component<BoxCollider>();
    auto& body = o.add_component<Rigidbody>();
    // Half a second of gravity would lower the box by about 1.2 m, so the exact 3 shows that
    // nothing moves it.
    world.step_frame(0.5);
    EXPECT_EQ(o.transform().position().y, 3);
    EXPECT_EQ(body.velocity(), Vec3(0));
}

}  // namespace
}  // namespace manja
