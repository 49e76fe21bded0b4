#pragma once
// Every scene of the game in the world the headless driver assembles, with helpers to reach a
// screen the way a player does: pressing what is on the screen, where it is drawn.

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_service.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/log.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/input/input.hpp"
#include "platform/net/offline_net_client.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scenes/scene_list.hpp"
#include "tests/kite/play_area_fixture.hpp"
#include "tests/scenes/screen_layout.hpp"
#include "tests/support/headless_world.hpp"

namespace manja::testing {

struct ScreenSize {
    int width;
    int height;
};
// A landscape laptop window, a narrow 4:3 tablet and a wide phone.
inline constexpr ScreenSize kScreenSizes[] = {{1280, 720}, {1024, 768}, {2340, 1080}};

class SceneWorld : public ::testing::Test {
  public:
    // Public, so the tables of screens can drive the world.
    static constexpr double kFrame = 1.0 / 60.0;
    // Where touches land: the first screen size.
    static constexpr ScreenSize kTouchScreen = kScreenSizes[0];

    SceneWorld() {
        log::silence(true);
        kite::testing::reset_class_wide_state();
        events_.set_screen_size(kTouchScreen.width, kTouchScreen.height);
        scenes::register_scenes(world_);
    }

    ~SceneWorld() override {
        // The long-lived objects of one test must not serve the next.
        for (const auto& o : world_.objects()) world_.destroy(*o);
        world_.step_frame(kFrame);
        log::silence(false);
    }

    void Load(const std::string& scene) {
        world_.scenes().load(scene);
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            net_.service();
            world_.step_frame(kFrame);
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

    // By name, or by "Parent/Name" where names repeat (each tile's "Buy_BTN").
    GameObject* Find(const std::string& name) const {
        const std::size_t slash = name.rfind('/');
        const std::string own = slash == std::string::npos ? name : name.substr(slash + 1);
        const std::string parent = slash == std::string::npos ? "" : name.substr(0, slash);
        for (const auto& o : world_.objects()) {
            if (o->name() != own || o->destroy_pending()) continue;
            const Transform* up = o->transform().parent();
            if (parent.empty() || (up && up->game_object().name() == parent)) return o.get();
        }
        return nullptr;
    }
    bool Showing(const std::string& name) const {
        const GameObject* o = Find(name);
        return o && o->active_in_hierarchy();
    }

    // A tap in the middle of the control as it is drawn on the touch screen: it reaches the
    // control only if nothing covers it.
    void Tap(const std::string& name) {
        GameObject* o = Find(name);
        ASSERT_TRUE(o && o->active_in_hierarchy()) << name << " is not on the screen";
        check_layout(world_, kTouchScreen.width, kTouchScreen.height, {});
        const auto* rect = o->get_component<ui::RectTransform>();
        ASSERT_TRUE(rect && rect->laid_out_once()) << name;
        const ui::ScreenRect b = rect->screen_bounds();
        const Vec2 at{(b.x0 + b.x1) * 0.5f, (b.y0 + b.y1) * 0.5f};
        events_.pointer_down(world_, 41, at);
        Frames(1);
        events_.pointer_up(world_, 41, at);
        Frames(1);
    }

    // Fails on every fault of the screen as it stands, at each screen size; and on a control
    // under a dialog that a touch still reaches.
    void ExpectClean(const LayoutRules& rules, bool something_shows = true) {
        for (const ScreenSize size : kScreenSizes) {
            const LayoutReport report = check_layout(world_, size.width, size.height, rules);
            const std::string at =
                std::to_string(size.width) + "x" + std::to_string(size.height) + ": ";
            if (something_shows) {
                EXPECT_FALSE(report.items.empty()) << at << "nothing to check";
            }
            for (const std::string& f : report.faults) ADD_FAILURE() << at << f;
            for (const std::string& f : report.left_out_faults) {
                std::cout << "[ left out ] " << at << f << "\n";
            }
            if (size.width == kTouchScreen.width && size.height == kTouchScreen.height) {
                ExpectCoveredOutOfReach(report);
            }
        }
    }

    void ExpectCoveredOutOfReach(const LayoutReport& report) {
        for (const ScreenItem& item : report.items) {
            if (item.kind != ScreenItem::Kind::Control || item.layer == report.layers) continue;
            const Vec2 centre{(item.box.x0 + item.box.x1) * 0.5f,
                              (item.box.y0 + item.box.y1) * 0.5f};
            const GameObject* hit = events_.raycast(world_, centre);
            for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
                if (&t->game_object() == item.object) {
                    ADD_FAILURE() << item.path << " takes touches through the dialog above it";
                    break;
                }
            }
        }
    }

    // The canvases and dialogs the scene keeps hidden: hidden canvases, and hidden objects
    // with a shade or backdrop stretched over their parent.
    std::vector<GameObject*> HiddenScreens() const {
        std::vector<GameObject*> found;
        for (const auto& o : world_.objects()) {
            if (o->destroy_pending() || o->active_self()) continue;
            if (o->get_component<ui::Canvas>() || has_cover(*o)) found.push_back(o.get());
        }
        return found;
    }

    // Shows `screen` with whatever holds it, runs two frames and checks it; then hides again
    // what it showed.
    void ExpectCleanShown(GameObject& screen, const LayoutRules& rules) {
        std::vector<GameObject*> shown;
        for (Transform* t = &screen.transform(); t; t = t->parent()) {
            GameObject& o = t->game_object();
            if (!o.active_self()) {
                o.set_active(true);
                shown.push_back(&o);
            }
        }
        Frames(2);
        SCOPED_TRACE("showing " + screen.name());
        ExpectClean(rules, false);
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
            if (!(*it)->destroy_pending()) (*it)->set_active(false);
        }
        Frames(1);
    }

    support::HeadlessWorld headless_{5};
    prefs::PrefStore& prefs_ = headless_.store;
    VirtualClock& clock_ = headless_.clock;
    device::RecordingDevice& device_ = headless_.device;
    World& world_ = headless_.world;
    Input& input_ = headless_.game->input();
    ui::EventSystem& events_ = headless_.game->events();
    audio::AudioSystem& audio_ = headless_.game->audio();
    ads::AdService& ads_ = headless_.game->ads();
    net::OfflineNetClient& net_ = headless_.game->offline_net();

  private:
    static bool stretched_shade(const GameObject& o) {
        const auto* rect = o.get_component<ui::RectTransform>();
        const auto* image = o.get_component<ui::Image>();
        return rect && image && rect->anchor_min == Vec2(0) && rect->anchor_max == Vec2(1) &&
               image->color.a >= 0.3f;
    }
    static bool has_cover(const GameObject& o) {
        if (stretched_shade(o)) return true;
        const Transform& t = o.transform();
        for (std::size_t i = 0; i < t.child_count(); ++i) {
            if (stretched_shade(t.child(i)->game_object())) return true;
        }
        return false;
    }
};

}  // namespace manja::testing
