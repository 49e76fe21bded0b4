/*
 * Runs the app without a screen and starts it again over the same saved values. The test fixture
 * prepares the preferences first; Start() then drops any earlier run, assembles a new one, builds
 * the home content and steps one frame. The store is borrowed by every run, while clock, device
 * and world belong to one run and end with it. The static instance pointers of Counter and
 * Sound_Manager outlast a run, so both ends of a run's life clear them. Start() must come before
 * App(), which dereferences the current run.
 */
#pragma once
// The assembled world for the shop, wheel and free-coin tests: a preference store with the
// first-run values, a virtual wall clock, the "SOUND" object with its timers, a home canvas with
// the economy content, and the "Main Camera" holding the free-coin component.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/assembly/assembled_world.hpp"
#include "frontend/counter.hpp"
#include "frontend/fortune_wheel_manager.hpp"
#include "frontend/free_coin_enable_disable.hpp"
#include "frontend/kite_buy_select.hpp"
#include "platform/core/log.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/sound_object.hpp"
#include "scenes/home_screen/economy_canvases.hpp"
#include "state/pref_keys.hpp"
#include "state/sound_manager.hpp"
#include "state/stored_progress.hpp"

namespace manja::frontend::testing {

// 2024-03-05 10:00:00 local, a Tuesday, five and a half hours ahead of UTC.
inline std::int64_t start_local() {
    return to_ticks(DateTime{2024, 3, 5, 10, 0, 0, 0});
}
// 5.5 hours * 60 = 330, so 10:00 local is 04:30 UTC.
inline constexpr int kOffsetMinutes = 330;

// One run of the app: its own world and clock over a store that outlives it, like a restart.
class AppRun {
  public:
    AppRun(prefs::PrefStore& store, std::int64_t local_now)
        : clock_(local_now, kOffsetMinutes),
          game_(assembly::assemble_world(assembly::headless_backends(store, clock_, device_, 3))),
          world_(game_->world()) {
        // These statics could still point into an earlier world, so they are cleared before
        // BuildHome creates new components.
        Counter::instance = nullptr;
        state::Sound_Manager::instance = nullptr;
    }
    ~AppRun() {
        Counter::instance = nullptr;
        state::Sound_Manager::instance = nullptr;
    }

    // The whole economy content, as the home scene lays it out.
    void BuildHome() {
        // Order matters here: the panels exist before the content placed in them, and the wheel is
        // built before the free-coin widgets because its object is passed to them.
        world_.build([&] {
            scenes::build_sound_object(world_);
            GameObject& canvas = world_.create("HomeScreen_Canvas");
            canvas.add_component<ui::Canvas>();
            host_ = &world_.create("HomeScreen");
            camera_ = &world_.create("Main Camera");
            shop_can_ = &Panel("KiteSelect_Can", canvas);
            level_can_ = &Panel("LevelSelect_Can", canvas);
            home_can_ = &Panel("HomeScreen_Can", canvas);
            shop_ = &scenes::build_shop_canvas(world_, *shop_can_, *host_).shop;
            wheel_ = &scenes::build_fortune_wheel_canvas(world_, canvas);
            free_ = &scenes::build_free_coin_widgets(
                world_, {home_can_, level_can_, &wheel_->game_object()}, *camera_);
        });
    }

    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) world_.step_frame(dt);
    }
    // Adding 0.5 rounds to the nearest frame: 6.05 s at 1/60 gives 363 frames, where plain
    // truncation could lose one to floating-point error.
    void Seconds(double s, double dt = 1.0 / 60.0) { Frames(static_cast<int>(s / dt + 0.5), dt); }

    // Returns the first match in world order and ignores the active flag, so hidden objects are
    // found too.
    GameObject* Find(const std::string& name) const {
        for (const auto& o : world_.objects()) {
            if (o->name() == name && !o->destroy_pending()) return o.get();
        }
        return nullptr;
    }
    // A missing object or component gives a marker text, which keeps it distinct from a label that
    // is really empty.
    std::string Text(const std::string& name) const {
        GameObject* o = Find(name);
        const auto* t = o ? o->get_component<ui::Text>() : nullptr;
        return t ? t->text() : "<no text>";
    }
    // The named object must exist and carry a button; nothing is checked before the dereference.
    ui::Button& ButtonNamed(const std::string& name) const {
        return *Find(name)->get_component<ui::Button>();
    }

    World& world() { return world_; }
    VirtualClock& clock() { return clock_; }
    Kite_Buy_Select& shop() { return *shop_; }
    FortuneWheelManager& wheel() { return *wheel_; }
    FreeCoin_Enable_Disable& free_coins() { return *free_; }

  private:
    GameObject& Panel(const char* name, GameObject& canvas) {
        GameObject& o = world_.create(name, &canvas.transform());
        o.add_component<ui::RectTransform>().stretch();
        return o;
    }

    // Declaration order is construction order: game_ is assembled from clock_ and device_, so both
    // must come before it, and they are destroyed after it.
    VirtualClock clock_;
    device::RecordingDevice device_;
    std::unique_ptr<assembly::AssembledWorld> game_;
    World& world_;
    // Non-owning pointers into the world, null until BuildHome has run.
    GameObject* host_ = nullptr;
    GameObject* camera_ = nullptr;
    GameObject* shop_can_ = nullptr;
    GameObject* level_can_ = nullptr;
    GameObject* home_can_ = nullptr;
    Kite_Buy_Select* shop_ = nullptr;
    FortuneWheelManager* wheel_ = nullptr;
    FreeCoin_Enable_Disable* free_ = nullptr;
};

class EconomyTest : public ::testing::Test {
  protected:
    EconomyTest() {
        log::silence(true);
        state::write_first_run_values(store_);
        pref::TOTAL_SPIN.set(store_, 1);
    }
    ~EconomyTest() override { log::silence(false); }

    AppRun& Start(std::int64_t local_now = start_local()) {
        // Without this reset, make_unique would build the new run while the old one was still
        // alive on the same store.
        run_.reset();
        run_ = std::make_unique<AppRun>(store_, local_now);
        run_->BuildHome();
        run_->Frames(1);
        return *run_;
    }
    // Does not announce a quit; a test that needs a leave time calls application_quit first.
    void Restart(std::int64_t local_now) { Start(local_now); }
    AppRun& App() { return *run_; }

    int Coins() const { return pref::TOTAL_COIN.get(store_); }
    void OwnKite(int n, int mode = 1) { pref::KITE_BUY(n, mode).set(store_, 1); }
    void OwnReel(int n, int mode = 1) { pref::REEL_BUY(n, mode).set(store_, 1); }

    // Declared before run_ so that it is destroyed after the run that refers to it.
    prefs::PrefStore store_;
    std::unique_ptr<AppRun> run_;
};

}  // namespace manja::frontend::testing
