// Per-frame cost of the scene ambience: a sky of flying birds and planes, bobbing birds and a
// level strip easing into place. Run: build the bench_ambience target and start it.

#include <benchmark/benchmark.h>

#include "ambience/auto_scrolling.hpp"
#include "ambience/bird_fly.hpp"
#include "ambience/moving_bird.hpp"
#include "ambience/rotators.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/rect_transform.hpp"
#include "state/pref_keys.hpp"
#include "tests/support/headless_world.hpp"

namespace {

using namespace manja;

// Each flyer adds three separate objects: a flying bird, a hovering one and a spinner. The single
// view with its scrolling panel is there once, whatever the argument. Building happens before the
// loop, so only frames are timed.
void BM_AmbienceFrame(benchmark::State& state) {
    support::HeadlessWorld headless;
    World& world = headless.world;
    pref::LVL_NO.set(headless.store, 15);
    const int flyers = static_cast<int>(state.range(0));
    world.build([&] {
        for (int i = 0; i < flyers; ++i) {
            GameObject& o = world.create("Bird");
            // Spreads the birds one unit apart from x = -300, wrapping after 600; with 256 flyers
            // the last one starts at -45.
            o.transform().set_position({-300.0f + static_cast<float>(i % 600), 40, 200});
            o.add_component<ambience::BirdFly>().speed = 10;
            GameObject& b = world.create("Hover");
            b.add_component<ambience::MovingBird>();
            world.create("Spin").add_component<ambience::Rotate>();
        }
        GameObject& view = world.create("View");
        view.add_component<ui::RectTransform>();
        GameObject& panel = world.create("Panel", &view.transform());
        auto& rect = panel.add_component<ui::RectTransform>();
        // The scroller is on the view but is handed the child panel's rectangle, so the panel has
        // to be created first.
        view.add_component<ambience::AutoScrolling>().Level_Panel = &rect;
    });
    for (auto _ : state) world.step_frame(1.0 / 60);
    // With 256 flyers a frame counts as 768 items; the view and panel are left out.
    state.SetItemsProcessed(state.iterations() * flyers * 3);
}
BENCHMARK(BM_AmbienceFrame)->Arg(16)->Arg(256);

}  // namespace

BENCHMARK_MAIN();
