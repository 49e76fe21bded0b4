/*
 * Drives a World by hand through step_frame and checks which hooks its components receive, in what
 * order and on which frame. In many of the tests a Recorder appends one "label:hook" string per
 * call to a shared Log, which is compared whole, so an extra or missing call fails as surely as a
 * misplaced one. The log is cleared between steps to leave just the hooks of the next step. Other
 * tests cover lookup by name and tag, single-instance managers across scene loads, templates, time
 * scale and the limit on physics catch-up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.hpp"

namespace manja {
namespace {

// Records every hook it receives, prefixed with its label.
class Recorder : public Component {
  public:
    // Keeps a reference to the log, so the vector must outlive the recorder. The tests declare the
    // Log before the World, and locals are destroyed in reverse order.
    Recorder(std::vector<std::string>& log, std::string label)
        : log_(log), label_(std::move(label)) {}
    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixed_update() override { note("fixed"); }
    void late_update() override { note("late"); }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }
    void on_application_pause(bool p) override { note(p ? "pause" : "resume"); }
    void on_application_quit() override { note("quit"); }

  private:
    void note(const char* what) { log_.push_back(label_ + ":" + what); }
    std::vector<std::string>& log_;
    std::string label_;
};

using Log = std::vector<std::string>;

TEST(Lifecycle, HooksRunInEngineOrderOverFrames) {
    Log log;
    World world;
    GameObject& o = world.create("kite");
    o.add_component<Recorder>(log, "k");
    EXPECT_EQ(log, (Log{"k:awake", "k:enable"}));
    log.clear();

    world.step_frame(0.02);  // exactly one physics step
    EXPECT_EQ(log, (Log{"k:start", "k:fixed", "k:update", "k:late"}));
    log.clear();

    world.step_frame(0.01);  // no physics step this frame
    EXPECT_EQ(log, (Log{"k:update", "k:late"}));
    log.clear();

    world.step_frame(0.05);  // catches up: steps at 0.04, 0.06 and 0.08
    EXPECT_EQ(log, (Log{"k:fixed", "k:fixed", "k:fixed", "k:update", "k:late"}));
    log.clear();

    // The doomed object still gets the update and late update of the coming frame, then disable
    // before destroy. Game time goes from 0.08 to 0.081, short of the next physics step at 0.10,
    // so no fixed update appears.
    world.destroy(o);
    EXPECT_TRUE(log.empty());  // destruction waits for the end of the frame
    world.step_frame(0.001);
    EXPECT_EQ(log, (Log{"k:update", "k:late", "k:disable", "k:destroy"}));
    EXPECT_EQ(world.find("kite"), nullptr);
}

// Hooks are held back while the build function runs, so objects can be created and filled in
// first. Afterwards a gets both awake and enable before b, its child, gets either.
TEST(Lifecycle, BuildWakesEverythingAfterFieldsAreFilled) {
    Log log;
    World world;
    world.build([&] {
        GameObject& a = world.create("a");
        a.add_component<Recorder>(log, "a");
        GameObject& b = world.create("b", &a.transform());
        b.add_component<Recorder>(log, "b");
        EXPECT_TRUE(log.empty());
    });
    EXPECT_EQ(log, (Log{"a:awake", "a:enable", "b:awake", "b:enable"}));
}

TEST(Lifecycle, ActiveFlagFollowsParentsAndDrivesEnableDisable) {
    Log log;
    World world;
    GameObject& parent = world.create("parent");
    GameObject& child = world.create("child", &parent.transform());
    // The child is switched off before the component is added; on an active object awake and
    // enable would run inside add_component.
    child.set_active(false);
    child.add_component<Recorder>(log, "c");
    EXPECT_TRUE(log.empty()) << "no awake while inactive";

    // The child's own flag is now on but its parent's is off. An object counts as active when its
    // own flag and those above it are on, so no hook runs and find does not see it.
    parent.set_active(false);
    child.set_active(true);
    EXPECT_FALSE(child.active_in_hierarchy());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world.find("child"), nullptr);

    // This is the first moment the child is active in the hierarchy, so the awake held back since
    // add_component runs now, just ahead of enable.
    parent.set_active(true);
    EXPECT_EQ(log, (Log{"c:awake", "c:enable"}));
    EXPECT_EQ(world.find("child"), &child);
    log.clear();

    parent.set_active(false);
    EXPECT_EQ(log, (Log{"c:disable"}));
    log.clear();
    world.step_frame(0.02);
    EXPECT_TRUE(log.empty()) << "inactive objects get no updates";
    // Awake is not repeated on the second activation. Start was still owed, because no frame had
    // been stepped while the child was active, so it comes after enable and before the first fixed
    // update.
    parent.set_active(true);
    world.step_frame(0.02);
    EXPECT_EQ(log, (Log{"c:enable", "c:start", "c:fixed", "c:update", "c:late"}));
}

TEST(Lifecycle, DisabledComponentSkipsUpdatesAndStartWaits) {
    Log log;
    World world;
    GameObject& o = world.create("o");
    auto& r = o.add_component<Recorder>(log, "r");
    r.set_enabled(false);
    // Drops the awake, enable and disable already recorded, so that what follows shows just the
    // effect of the frames.
    log.clear();
    world.step_frame(0.02);
    EXPECT_TRUE(log.empty());
    r.set_enabled(true);
    world.step_frame(0.02);
    EXPECT_EQ(log, (Log{"r:enable", "r:start", "r:fixed", "r:update", "r:late"}));
}

TEST(Lifecycle, FindByNameAndTagSeesOnlyActiveObjects) {
    World world;
    GameObject& g1 = world.create("Ground");
    g1.set_tag("Ground");
    GameObject& g2 = world.create("Ground2");
    g2.set_tag("Ground");
    g2.set_active(false);
    EXPECT_EQ(world.find_with_tag("Ground"), &g1);
    EXPECT_EQ(world.find_all_with_tag("Ground").size(), 1u);
    g2.set_active(true);
    EXPECT_EQ(world.find_all_with_tag("Ground").size(), 2u);
    EXPECT_EQ(world.find("Ground2"), &g2);
    EXPECT_EQ(world.find("Nothing"), nullptr);
}

// Destroying p takes its child c along, while later has a delay of 0.5 seconds and must outlast
// them.
TEST(Lifecycle, DestroyTakesChildrenAndDelayedDestroyWaits) {
    Log log;
    World world;
    GameObject& p = world.create("p");
    GameObject& c = world.create("c", &p.transform());
    c.add_component<Recorder>(log, "c");
    GameObject& later = world.create("later");
    world.destroy(later, 0.5);
    world.destroy(p);
    EXPECT_EQ(world.find("c"), nullptr) << "marked objects are no longer found";
    world.step_frame(0.02);
    EXPECT_NE(std::find(log.begin(), log.end(), "c:destroy"), log.end());
    EXPECT_EQ(world.objects().size(), 1u);
    // With the frame above this makes 24 frames, or 0.48 s, so the delay of 0.5 s has not run out.
    // Two more reach 0.52 s, which leaves a frame of slack for the moment of removal.
    for (int i = 0; i < 23; ++i) world.step_frame(0.02);
    EXPECT_NE(world.find("later"), nullptr);
    for (int i = 0; i < 2; ++i) world.step_frame(0.02);
    EXPECT_EQ(world.find("later"), nullptr);
}

TEST(Lifecycle, AppNotificationsReachActiveComponents) {
    Log log;
    World world;
    world.create("o").add_component<Recorder>(log, "o");
    int signalled = 0;
    // The signal fires for both pause and resume, hence a count of 2; quitting does not fire it.
    world.paused_signal().subscribe([&](bool) { ++signalled; });
    world.step_frame(0.02);
    log.clear();
    world.application_pause(true);
    world.application_pause(false);
    world.application_quit();
    EXPECT_EQ(log, (Log{"o:pause", "o:resume", "o:quit"}));
    EXPECT_EQ(signalled, 2);
}

// Only one of each long-lived manager may exist; a later copy destroys itself.
class Manager : public Component {
  public:
    static inline Manager* instance = nullptr;
    void awake() override { world().claim_single_instance(instance, *this); }
    // Clears the pointer only if this object holds it. A rejected copy is destroyed too, and
    // without the test it would wipe out the pointer to the surviving first instance.
    void on_destroy() override {
        if (instance == this) instance = nullptr;
    }
};

TEST(Lifecycle, FirstInstanceWinsAndSurvivesSceneLoads) {
    World world;
    int builds = 0;
    world.scenes().register_scene("A", [&](World& w) {
        ++builds;
        w.create("SOUND").add_component<Manager>();
        w.create("scenery");
    });
    world.scenes().load("A");
    world.step_frame(0.02);
    Manager* first = Manager::instance;
    ASSERT_NE(first, nullptr);
    // The second load runs the builder again and creates another SOUND, whose awake finds the
    // instance already claimed. The second frame gives that copy time to be removed, leaving one
    // SOUND beside the scenery.
    world.scenes().load("A");
    world.step_frame(0.02);
    world.step_frame(0.02);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(Manager::instance, first);
    int sounds = 0;
    for (const auto& o : world.objects()) sounds += o->name() == "SOUND";
    EXPECT_EQ(sounds, 1);
    EXPECT_NE(world.find("scenery"), nullptr);
}

TEST(Templates, InstantiateBuildsPlacesAndWakes) {
    Log log;
    World world;
    // A template function builds the object tree and returns its root, which instantiate then
    // places and wakes. An unregistered name gives a null pointer, as the last check shows.
    world.register_template("Bird", [&](World& w) -> GameObject& {
        GameObject& b = w.create("Bird");
        b.add_component<Recorder>(log, "bird");
        w.create("Wing", &b.transform());
        return b;
    });
    GameObject* b = world.instantiate("Bird", {1, 2, 3}, euler_to_quat({0, 90, 0}));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(log, (Log{"bird:awake", "bird:enable"}));
    EXPECT_FLOAT_EQ(b->transform().position().y, 2);
    EXPECT_NE(b->transform().find("Wing"), nullptr);
    EXPECT_EQ(world.instantiate("Nope"), nullptr);
}

TEST(Time, ScaleStopsGameTimeAndPhysicsButNotRealTime) {
    Log log;
    World world;
    world.create("o").add_component<Recorder>(log, "o");
    world.step_frame(0.02);
    world.set_time_scale(0);
    log.clear();
    // At scale 0 update and late update go on, but game time stays at 0.02 while real time grows
    // to 0.02 + 0.1 = 0.12. At scale 2 the next 0.02 s frame adds 0.04, giving 0.06.
    world.step_frame(0.1);
    EXPECT_EQ(log, (Log{"o:update", "o:late"}));
    EXPECT_DOUBLE_EQ(world.time(), 0.02);
    EXPECT_DOUBLE_EQ(world.unscaled_time(), 0.12);
    world.set_time_scale(2);
    world.step_frame(0.02);
    EXPECT_NEAR(world.time(), 0.06, 1e-12);
}

TEST(Time, LongFrameCatchUpIsCapped) {
    int steps = 0;
    struct Counter : Component {
        int* n;
        explicit Counter(int* c) : n(c) {}
        void fixed_update() override { ++*n; }
    };
    World world;
    world.create("o").add_component<Counter>(&steps);
    // A third of a second would hold 16 physics steps of 0.02 s, so it is the limit of 8 that
    // decides the count here.
    world.step_frame(5.0);  // a stall: clamped to a third of a second, at most 8 steps
    EXPECT_EQ(steps, 8);
    steps = 0;
    world.step_frame(0.02);
    EXPECT_EQ(steps, 1) << "the backlog was dropped, not carried";
}

}  // namespace
}  // namespace manja
