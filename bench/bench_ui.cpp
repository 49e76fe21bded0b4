// UI: laying out and listing the quads of a full play-screen HUD every frame, touch hit tests,
// and rich-text layout. "allocs" is heap allocations per iteration once warmed up (should be 0).
//
// Run: bench_ui --benchmark_min_time=0.5

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/core/world.hpp"
#include "platform/ui/build_draw_list.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/shine_effect.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/tween_animation.hpp"
#include "tests/support/count_allocations.hpp"

namespace {

using namespace manja;
using namespace manja::ui;

// Builds a play-screen widget tree once per benchmark and times the work repeated on it: listing
// quads, relabelling, stepping the world and tapping. Hud's constructor fills its own World and
// attaches the EventSystem to it, so each benchmark starts from the same tree. The HUD benchmarks
// first run their work three times, then read the heap counter, loop, and pass the difference to
// report(). Their DrawList outlives the loop, so storage grown during warm-up can serve the
// measured passes. The rich-text benchmark needs no Hud and lays out one string directly with a
// shared font face.
struct Hud {
    World world;
    EventSystem events;
    std::vector<Text*> live_labels;
    Slider* slider = nullptr;

    // Creates an object under `parent` and gives it a placed RectTransform. It returns the object,
    // so the caller can add components or use it as the parent of further rects.
    GameObject& rect(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 size,
                     Vec2 pos) {
        GameObject& o = world.create(name, &parent.transform());
        o.add_component<RectTransform>().place(anchor, size, pos);
        return o;
    }
    // The label gets a child object of its own, stretched over the parent, so centred text lands
    // in the middle of whatever size the parent has.
    Text& label(GameObject& parent, const std::string& text, float size) {
        GameObject& o = world.create("TXT", &parent.transform());
        o.add_component<RectTransform>().stretch();
        auto& t = o.add_component<Text>(text);
        t.font_size = size;
        t.alignment = TextAnchor::MiddleCenter;
        return t;
    }

    // A play screen: a dozen buttons with labels, the distance / time / target labels with
    // markup, three volume sliders, a radial timer, a masked strip of fifteen level buttons,
    // and attention effects.
    Hud() {
        events.attach(world);
        GameObject& canvas = world.create("Play_Can");
        canvas.add_component<Canvas>();
        const char* buttons[] = {"Dhil",  "Khech", "Thumka", "Sthir", "Pause", "Cam",
                                 "Emoji", "Chat",  "Shop",   "Home",  "Next",  "Retry"};
        for (int i = 0; i < 12; ++i) {
            // The first six buttons form a column 40 units in from the left edge, the other six
            // one 40 units in from the right. Rows are 100 apart for buttons 90 high, leaving gaps
            // of 10: i = 7 ("Chat") goes right at y = 40 + 100 * 1 = 140.
            GameObject& b = rect(std::string("BT_") + buttons[i], canvas, {i < 6 ? 0.0f : 1.0f, 0},
                                 {180, 90}, {i < 6 ? 40.0f : -40.0f, 40.0f + 100.0f * (i % 6)});
            b.add_component<Image>().color = {0.1f, 0.4f, 0.8f, 0.9f};
            b.add_component<Button>();
            label(b, buttons[i], 34);
        }
        GameObject& top = rect("Top", canvas, {0.5f, 1}, {1400, 120}, {0, -20});
        top.add_component<Image>().color = {0, 0, 0, 0.4f};
        const char* texts[] = {"1000<size=40> MTR</size>",
                               "02:05 <size=60>min</size>",
                               "10 <size=40>KITE CUT</size>",
                               "LEVEL - 7",
                               "3/10",
                               "12500"};
        for (int i = 0; i < 6; ++i) {
            // Anchors run from 0 to 1 in steps of 0.2, so the six slots spread over the whole
            // width of the bar.
            GameObject& slot = rect("Slot", top, {i / 5.0f, 0.5f}, {220, 100}, {0, 0});
            live_labels.push_back(&label(slot, texts[i], 52));
        }
        GameObject& count = rect("Countdown", canvas, {0.5f, 0.5f}, {1200, 100}, {0, 200});
        label(count, "GAME WILL START IN  <color=yellow><size=50>5</size></color>  SECONDS", 44);

        for (int i = 0; i < 3; ++i) {
            GameObject& s = rect("Slider", canvas, {0.5f, 0}, {500, 40}, {0, 60.0f + 60 * i});
            s.add_component<Image>();
            slider = &s.add_component<Slider>();
            GameObject& fill = rect("Fill", s, {0, 0}, {0, 0}, {0, 0});
            // Stretching replaces the zero-sized placement just given, so the fill follows the
            // slider's own rect.
            fill.get_component<RectTransform>()->stretch();
            fill.add_component<Image>().color = {1, 0.8f, 0, 1};
            slider->fill_rect = fill.get_component<RectTransform>();
            // The three sliders stand at about 0.3, 0.6 and 0.9, so their fills differ in length.
            slider->set_value(0.3f * static_cast<float>(i + 1));
        }
        GameObject& timer = rect("Timer", canvas, {1, 1}, {160, 160}, {-40, -40});
        auto& radial = timer.add_component<Image>();
        radial.fill_method = FillMethod::Radial360;
        radial.fill_amount = 0.62f;
        timer.add_component<ShineEffect>();
        timer.add_component<TweenAnimation>();

        GameObject& view = rect("Level_Scroll", canvas, {0.5f, 0.5f}, {1200, 260}, {0, -150});
        view.add_component<Image>().color = {1, 1, 1, 0.2f};
        view.add_component<RectMask>();
        auto& scroll = view.add_component<ScrollRect>();
        // The strip is 15 * 230 = 3450 units wide inside a view of 1200, so most level buttons lie
        // outside the mask. Each takes a 230-unit cell: 200 of button and 15 of margin on either
        // side.
        GameObject& strip = rect("Level_Panel", view, {0, 0.5f}, {15 * 230.0f, 240}, {0, 0});
        scroll.content = strip.get_component<RectTransform>();
        for (int i = 0; i < 15; ++i) {
            GameObject& b = rect("LVL_BTN", strip, {0, 0.5f}, {200, 200}, {15.0f + 230 * i, 0});
            b.add_component<Image>();
            b.add_component<Button>();
            label(b, std::to_string(i + 1), 60);
        }
        world.step_frame(1.0 / 60);
    }
};

// `allocs` is the total over the whole loop; kAvgIterations divides it by the iteration count, so
// 500 allocations in 1000 iterations show as 0.5. `quads` is a plain value, taken from the list as
// last built.
void report(benchmark::State& state, std::size_t allocs, const DrawList& list) {
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
    state.counters["quads"] = static_cast<double>(list.quads.size());
}

// A frame where nothing on the HUD changed.
void BM_HudDrawList(benchmark::State& state) {
    Hud hud;
    DrawList list;
    for (int i = 0; i < 3; ++i) build_draw_list(hud.world, 1920, 1080, list);
    // Read after the warm-up builds, so what they allocate stays out of the result.
    const std::size_t before = heap::allocations();
    for (auto _ : state) {
        build_draw_list(hud.world, 1920, 1080, list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    report(state, heap::allocations() - before, list);
}
BENCHMARK(BM_HudDrawList);

// A frame where the six top labels change (distance, time, ...), so they are laid out again.
void BM_HudDrawListChangingLabels(benchmark::State& state) {
    Hud hud;
    DrawList list;
    char buffer[64];
    int n = 0;
    // Gives every live label a text it did not have the frame before. Numbers step by 7 a call
    // while i stays below 6, so none repeats: the first call writes 1007 to 1012, the second 1014
    // to 1019.
    auto change = [&] {
        ++n;
        for (std::size_t i = 0; i < hud.live_labels.size(); ++i) {
            // The markup takes 20 characters and an int at most 11, so the text fits the 64-byte
            // buffer and `len` is its true length.
            const int len = std::snprintf(buffer, sizeof buffer, "%d<size=40> MTR</size>",
                                          1000 + n * 7 + static_cast<int>(i));
            hud.live_labels[i]->set_text(std::string_view(buffer, static_cast<std::size_t>(len)));
        }
    };
    for (int i = 0; i < 3; ++i) {
        // Warm-up changes the labels too, so the path that lays text out again has already run
        // before counting starts.
        change();
        build_draw_list(hud.world, 1920, 1080, list);
    }
    const std::size_t before = heap::allocations();
    for (auto _ : state) {
        change();
        build_draw_list(hud.world, 1920, 1080, list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    report(state, heap::allocations() - before, list);
}
BENCHMARK(BM_HudDrawListChangingLabels);

// A whole game frame of the HUD: world update (tweens, shine) and the draw list, at a phone's
// resolution.
void BM_HudFrame(benchmark::State& state) {
    Hud hud;
    DrawList list;
    for (int i = 0; i < 3; ++i) {
        hud.world.step_frame(1.0 / 60);
        build_draw_list(hud.world, 2340, 1080, list);
    }
    const std::size_t before = heap::allocations();
    for (auto _ : state) {
        // The step comes before the build, so the list shows the tweens and shine of this same
        // frame.
        hud.world.step_frame(1.0 / 60);
        build_draw_list(hud.world, 2340, 1080, list);
    }
    report(state, heap::allocations() - before, list);
}
BENCHMARK(BM_HudFrame);

// A tap on a level button: hit tests at press and release against the laid-out HUD.
void BM_HudTap(benchmark::State& state) {
    Hud hud;
    DrawList list;
    // Lays the HUD out before the first tap, as the hit tests need placed rects. The list is not
    // rebuilt afterwards, so the reported quads come from this build.
    build_draw_list(hud.world, 1920, 1080, list);
    // Centre of the first level button, in pixels at 1920x1080: the view's left edge is 960 - 600
    // = 360, and the button's middle lies 15 + 100 further on, giving x = 475. The view sits 150
    // below the screen's centre, giving y = 390.
    const Vec2 at{960 - 600 + 115, 540 - 150};
    for (int i = 0; i < 3; ++i) {
        hud.events.pointer_down(hud.world, 1, at);
        hud.events.pointer_up(hud.world, 1, at);
    }
    const std::size_t before = heap::allocations();
    for (auto _ : state) {
        hud.events.pointer_down(hud.world, 1, at);
        hud.events.pointer_up(hud.world, 1, at);
    }
    report(state, heap::allocations() - before, list);
}
BENCHMARK(BM_HudTap);

// Laying out one rich-text paragraph from scratch.
void BM_RichTextLayout(benchmark::State& state) {
    const FontFace* face = Fonts::shared().face(FontStyle::Normal);
    if (!face) {
        state.SkipWithError("fonts missing");
        // SkipWithError only marks the run as failed and does not leave the function; without the
        // return the null face would be dereferenced below.
        return;
    }
    // Mixes nested tags, a forced line break and accented letters, so one pass covers markup, line
    // breaking and non-ASCII text.
    const std::string text =
        "<color=red>RAVI </color>WANTS TO PLAY AGAIN. <size=50>GAME WILL START IN</size> "
        "<color=yellow><size=50>5</size></color> SECONDS\nConfigurações: Som, Música, Vibração";
    TextStyle style;
    style.size = 40;
    TextLayout layout;
    // One untimed pass fills `layout`, which the loop then reuses with the same input.
    layout_text(*face, text, style, {900, 400}, layout);
    const std::size_t before = heap::allocations();
    for (auto _ : state) {
        layout_text(*face, text, style, {900, 400}, layout);
        benchmark::DoNotOptimize(layout.glyphs.data());
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(heap::allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["glyphs"] = static_cast<double>(layout.glyphs.size());
}
BENCHMARK(BM_RichTextLayout);

}  // namespace

// Expands to main(), so it must stand outside the unnamed namespace.
BENCHMARK_MAIN();
