/*
 * Checks the watcher that polls the device's reachability, raises a notice and calls subscribers.
 * Time moves only by stepping the world at 60 frames a second, so polls can be counted exactly.
 * The subscriber lists are shared by all watchers and reached statically, so tests remove what
 * they add and compare sizes with a starting value.
 */
#include "state/internet_event.hpp"

#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/prefs/pref_store.hpp"
#include "state/pref_keys.hpp"
#include "tests/support/headless_world.hpp"

namespace manja::state {
namespace {

class InternetEventTest : public testing::Test {
  protected:
    // Tests begin offline; one that needs a connection sets it itself.
    InternetEventTest() { device.set_reachability(device::Reachability::NotReachable); }
    InternetEvent& Watcher(GameObject* notice) {
        GameObject& o = world.create("Internet");
        auto& w = o.add_component<InternetEvent>();
        w.NO_Internet_Can_Obj = notice;
        return w;
    }
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest frame: 0.95 s gives 57 frames even if the product lands
        // just under 57.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.step_frame(1.0 / 60);
    }
    support::HeadlessWorld headless;
    device::RecordingDevice& device = headless.device;
    prefs::PrefStore& store = headless.store;
    World& world = headless.world;
};

TEST_F(InternetEventTest, NoticeShowsOnlyDuringAMatchFlow) {
    struct Case {
        int online, offline_room;
        bool shown;
    };
    for (const Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{0, 1, true}}) {
        // A new world for each case keeps an earlier notice or watcher out of the next. The store
        // is shared, so both flags are written each time.
        const auto game_of_case = assembly::assemble_world(
            assembly::headless_backends(store, headless.clock, device, std::nullopt));
        World& w = game_of_case->world();
        pref::ONLINE_MODE.set(store, c.online);
        pref::OFFLINE_ROOM_JOIN.set(store, c.offline_room);
        GameObject& notice = w.create("NO_Internet_Can");
        notice.set_active(false);
        w.create("Internet").add_component<InternetEvent>().NO_Internet_Can_Obj = &notice;
        for (int i = 0; i < 66; ++i) w.step_frame(1.0 / 60);  // a little over a second
        EXPECT_EQ(notice.active_self(), c.shown) << c.online << c.offline_room;
    }
}

TEST_F(InternetEventTest, PollsEverySecondPerWatcherAndNeverHidesTheNotice) {
    int offs = 0, ons = 0;
    DelegateHandler hub;
    const auto off_id = hub.subscribe_off([&] { ++offs; });
    const auto on_id = hub.subscribe_on([&] { ++ons; });
    pref::OFFLINE_ROOM_JOIN.set(store, 1);
    GameObject& notice = world.create("NO_Internet_Can");
    notice.set_active(false);
    Watcher(&notice);
    Watcher(nullptr);  // a second watcher, without a notice of its own
    Seconds(0.95);
    EXPECT_EQ(offs, 0);
    Seconds(2.1);
    // 0.95 + 2.1 = 3.05 s covers the polls at 1, 2 and 3 s, and two watchers make that 6 calls.
    EXPECT_EQ(offs, 6) << "each watcher fires the shared list once a second";
    EXPECT_TRUE(notice.active_self());
    device.set_reachability(device::Reachability::ViaLocalAreaNetwork);
    Seconds(1.0);
    // The fourth poll falls in this second, once for each watcher.
    EXPECT_EQ(ons, 2);
    EXPECT_TRUE(notice.active_self()) << "the watch itself never hides it";
    // The callbacks capture locals of this test, so they must leave the shared list before it
    // returns.
    hub.unsubscribe_off(off_id);
    hub.unsubscribe_on(on_id);
}

TEST_F(InternetEventTest, SubscriptionsLastWhileEnabled) {
    const std::size_t before = DelegateHandler::offInternet().size();
    InternetEvent& w = Watcher(nullptr);
    EXPECT_EQ(DelegateHandler::offInternet().size(), before + 1);
    w.set_enabled(false);
    EXPECT_EQ(DelegateHandler::offInternet().size(), before);
    // Subscribes again, so the last check shows that destruction itself removes the entry.
    w.set_enabled(true);
    world.destroy(w.game_object());
    world.step_frame(1.0 / 60);
    EXPECT_EQ(DelegateHandler::offInternet().size(), before);
}

}  // namespace
}  // namespace manja::state
