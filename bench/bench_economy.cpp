// Per-frame cost of the home scene's economy content: the shop's list easing and selection
// marks, the wheel's spin, the three free-coin timers with their buttons and labels.
// Run: build the bench_economy target and start it.

#include <benchmark/benchmark.h>

#include "frontend/counter.hpp"
#include "frontend/fortune_wheel_manager.hpp"
#include "frontend/kite_buy_select.hpp"
#include "frontend/shop_list_scroll.hpp"
#include "platform/core/log.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scenes/common/sound_object.hpp"
#include "scenes/home_screen/economy_canvases.hpp"
#include "state/pref_keys.hpp"
#include "state/sound_manager.hpp"
#include "state/stored_progress.hpp"
#include "tests/support/headless_world.hpp"

namespace manja {
namespace {

// Sets up a headless world holding the shop, the fortune wheel and the free-coin widgets, which
// the frame benchmark then steps at 1/60 s. The list-easing benchmark needs none of it and works
// on a bare rect. Counter and Sound_Manager are reached through static instance pointers, so both
// are cleared before building and again on teardown, letting one run follow another in the same
// process.
struct EconomyWorld {
    // Must stay the first member: store and world below are references into it, bound in
    // declaration order.
    support::HeadlessWorld headless{std::nullopt, to_ticks(DateTime{2024, 3, 5, 10}), 330};
    prefs::PrefStore& store = headless.store;
    World& world = headless.world;
    frontend::Kite_Buy_Select* shop = nullptr;
    frontend::FortuneWheelManager* wheel = nullptr;

    EconomyWorld() {
        log::silence(true);
        frontend::Counter::instance = nullptr;
        state::Sound_Manager::instance = nullptr;
        state::write_first_run_values(store);
        // Written after the first-run values so that they cannot replace it.
        pref::TOTAL_SPIN.set(store, 1000000);
        world.build([&] {
            scenes::build_sound_object(world);
            GameObject& canvas = world.create("Canvas");
            canvas.add_component<ui::Canvas>();
            GameObject& home = world.create("HomeScreen_Can", &canvas.transform());
            home.add_component<ui::RectTransform>().stretch();
            GameObject& host = world.create("HomeScreen");
            GameObject& camera = world.create("Main Camera");
            shop = &scenes::build_shop_canvas(world, home, host).shop;
            wheel = &scenes::build_fortune_wheel_canvas(world, canvas);
            scenes::build_free_coin_widgets(world, {&home, &home, &wheel->game_object()}, camera);
        });
        wheel->game_object().set_active(true);
        world.step_frame(1.0 / 60);
        auto* counter = frontend::free_coin_counter(world);
        counter->FreeCoin_Disable();
        counter->FreeCoin_Disable_2();
        counter->FreeCoin_Disable_3();
    }
    ~EconomyWorld() {
        // This body runs before the members are destroyed, so both pointers are already null while
        // the world is torn down.
        frontend::Counter::instance = nullptr;
        state::Sound_Manager::instance = nullptr;
    }
};

// A frame with the shop list easing, the wheel spinning and all three timers counting.
void BM_EconomyFrame(benchmark::State& state) {
    EconomyWorld e;
    int frame = 0;
    for (auto _ : state) {
        // True on frame 0 and then every 120 frames, which is two simulated seconds. A wheel still
        // turning at frame 120 is left alone and looked at again at frame 240.
        if (frame % 120 == 0) {
            e.shop->Kite_reel_Scroll_Index = 1;
            e.shop->Selected_Kite_Reel_Animation();
            if (!e.wheel->_isStarted) e.wheel->TurnWheel();
        }
        e.world.step_frame(1.0 / 60);
        ++frame;
    }
}
BENCHMARK(BM_EconomyFrame);

void BM_ShopListEase(benchmark::State& state) {
    ui::RectTransform list;
    list.stretch({0, 0}, {frontend::kShopListWidth, 0});
    float target = -5150;
    for (auto _ : state) {
        // A false return flips the target, from -5150 to 0 and then back, so the loop keeps easing
        // between the two ends.
        if (!frontend::ease_list(list, target, frontend::kShopListWidth, 1.0f / 60)) {
            target = target < 0 ? 0 : -5150;
        }
        benchmark::DoNotOptimize(list.anchored_position);
    }
}
BENCHMARK(BM_ShopListEase);

}  // namespace
}  // namespace manja

BENCHMARK_MAIN();
