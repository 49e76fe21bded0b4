/*
 * Builds a complete headless game world for each test and gives tests a small vocabulary for
 * driving the home screen by object name. Load brings up the scene, Frames and Seconds step
 * simulated time, and Click or Tap press buttons. Shown, Text and Int then read back what is
 * visible and what was stored. The helpers all work on the one world and preference store inside
 * headless_, so a second Load acts as a new home start over the values already stored.
 */
#pragma once
// The game's assembled world on the headless backends, loading the real "HomeScreen".

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/ads_controllers.hpp"
#include "frontend/home_screen.hpp"
#include "frontend/migration_holder.hpp"
#include "platform/ads/ad_service.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/log.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/input/input.hpp"
#include "platform/net/offline_net_client.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/scene_list.hpp"
#include "state/pref_keys.hpp"
#include "state/sound_manager.hpp"
#include "tests/support/headless_world.hpp"

namespace manja::frontend::testing {

// 2024-01-01 was a Monday.
inline std::int64_t local_day(int day_of_january) {
    // Ten in the morning on the given day, so local_day(2) is a Tuesday.
    return to_ticks(DateTime{2024, 1, day_of_january, 10, 0, 0, 0});
}

class HomeScreenTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    HomeScreenTest() {
        log::silence(true);
        // Load asks for its scene by name, so the scenes must be registered first.
        scenes::register_scenes(world_);
    }

    ~HomeScreenTest() override {
        // The long-lived objects of one test must not serve the next.
        for (const auto& o : world_.objects()) world_.destroy(*o);
        // Steps one more frame so that the pending destructions are carried out while the world
        // still exists.
        world_.step_frame(kFrame);
        log::silence(false);
    }

    void Load() {
        world_.scenes().load("HomeScreen");
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world_.step_frame(kFrame);
    }
    // The added 0.5 rounds to the nearest frame: 1.5 seconds gives 90 frames even if the division
    // lands just under 90.
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

    // Returns the first match, hidden objects included, and skips those awaiting destruction, so
    // leftovers of a replaced scene are not picked up.
    GameObject* Find(const std::string& name) const {
        for (const auto& o : world_.objects()) {
            if (o->name() == name && !o->destroy_pending()) return o.get();
        }
        return nullptr;
    }
    GameObject& Object(const std::string& name) {
        GameObject* o = Find(name);
        if (!o) {
            ADD_FAILURE() << "no object named " << name;
            // A reference must be returned even on failure, so the first object stands in and the
            // test runs on, already marked as failed.
            return *world_.objects().front();
        }
        return *o;
    }
    // A missing object counts as not shown, so a misspelt name also satisfies EXPECT_FALSE.
    bool Shown(const std::string& name) {
        GameObject* o = Find(name);
        return o && o->active_in_hierarchy();
    }
    // Presses the button component directly, so a canvas lying over it does not matter; Tap is the
    // check for that.
    void Click(const std::string& name) {
        auto* b = Object(name).get_component<ui::Button>();
        ASSERT_NE(b, nullptr) << name;
        EXPECT_TRUE(b->click()) << name;
    }
    // A level opens on the tutorial the first time, then on its objective: closed as a player
    // closes them.
    void CloseLevelDialogs() {
        if (Shown("Tutorial_Close_BT")) Click("Tutorial_Close_BT");
        Click("Info_OK_BT");
    }
    // A press and release at the middle of the object's rect on the 1920 x 1080 screen, through
    // the event system: it reaches the button only if nothing shown lies over it.
    void Tap(const std::string& name) {
        auto* rect = Object(name).get_component<ui::RectTransform>();
        ASSERT_NE(rect, nullptr) << name;
        events_.raycast(world_, {0, 0});  // lays the canvases out
        const ui::ScreenRect r = rect->screen_bounds();
        const Vec2 at{(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f};
        GameObject* hit = events_.raycast(world_, at);
        bool on_it = false;
        // Climbs from the object hit to its ancestors, so a hit on a button's child label or
        // picture still counts as the button.
        for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
            on_it = on_it || &t->game_object() == &Object(name);
        EXPECT_TRUE(on_it) << name << " is covered by " << (hit ? hit->name() : "nothing");
        events_.pointer_down(world_, 1, at);
        events_.pointer_up(world_, 1, at);
        Frames(1);
    }
    std::string Text(const std::string& name) {
        auto* t = Object(name).get_component<ui::Text>();
        return t ? t->text() : "<no text>";
    }
    HomeScreen& Home() { return *HomeScreen::instance; }
    template <class Key>
    int Int(const Key& key) const {
        return key.get(prefs_);
    }

    // Must stay the first member: the references below are bound to its parts in declaration
    // order.
    support::HeadlessWorld headless_{std::nullopt, local_day(2)};
    prefs::PrefStore& prefs_ = headless_.store;
    device::RecordingDevice& device_ = headless_.device;
    VirtualClock& clock_ = headless_.clock;
    World& world_ = headless_.world;
    Input& input_ = headless_.game->input();
    ui::EventSystem& events_ = headless_.game->events();
    audio::AudioSystem& audio_ = headless_.game->audio();
    ads::AdService& ads_ = headless_.game->ads();
};

}  // namespace manja::frontend::testing
