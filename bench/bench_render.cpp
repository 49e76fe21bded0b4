// Drawing benchmarks: the Sandbox frame and a level of the play scene at 1280x720 offscreen
// (world step + draw + finish), the start-up time to the first drawn frame, and the CPU side
// alone (gathering, batching, the UI layer, particles). Offscreen drawing uses whatever GL the
// machine has (Mesa's llvmpipe on a machine without a GPU). Run: bench_render
// --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/play_world.hpp"
#include "match/playarea.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/input/input.hpp"
#include "platform/net/offline_net_client.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/null_renderer.hpp"
#include "platform/render/offscreen_gl.hpp"
#include "platform/render/particle_field.hpp"
#include "scenes/scene_list.hpp"
#include "state/pref_keys.hpp"

namespace {

using namespace manja;

constexpr int kW = 1280, kH = 720;
constexpr double kFrame = 1.0 / 60;

// The Sandbox in the game's world.
struct Sandbox : bench::PlayWorld {
    Sandbox() {
        input.set_screen_size(kW, kH);
        scenes::register_scenes(world);
        world.scenes().load("Sandbox");
        world.step_frame(kFrame);
    }
};

// A level of the play scene, past its objective dialog, with the services the scene uses.
struct Level : bench::PlayWorld {
    Level() {
        input.set_screen_size(kW, kH);
        pref::FirstTime_Tutorial_Open.set(prefs, 100);
        pref::IND_PAK_MODE_SELECT.set(prefs, 1);
        pref::MODE_SELECT.set(prefs, 2);
        pref::LVL_NO.set(prefs, 3);
        scenes::register_scenes(world);
        world.scenes().load("PlayArea");
        world.step_frame(kFrame);
        for (int i = 0; i < 30; ++i) world.step_frame(kFrame);
        if (match::Playarea::Instance) match::Playarea::Instance->BT_Info_Dialog_OK();
        for (int i = 0; i < 120; ++i) world.step_frame(kFrame);
    }
};

render::OffscreenGl* shared_gl(std::string& error) {
    static std::string why;
    static std::unique_ptr<render::OffscreenGl> gl = render::OffscreenGl::create(why);
    error = why;
    return gl.get();
}

void set_counters(benchmark::State& state, const render::FrameStats& s) {
    state.counters["draw_calls"] = s.draw_calls;
    state.counters["meshes"] = s.meshes;
    state.counters["culled"] = s.culled;
    state.counters["lines"] = s.lines;
    state.counters["ui_quads"] = s.ui_quads;
    state.counters["triangles"] = s.triangles;
}

template <class Scene>
void BM_Frame(benchmark::State& state) {
    log::silence(true);
    std::string error;
    render::OffscreenGl* gl = shared_gl(error);
    if (!gl) return state.SkipWithError(error.c_str());
    gl->make_current();
    render::gl::GlRendererOptions o;
    o.samples = int(state.range(0));
    if (state.range(1) == 0) o.shadow_map_size = 0;
    auto renderer = render::gl::GlRenderer::create(o, error);
    if (!renderer) return state.SkipWithError(error.c_str());
    Scene s;
    for (int i = 0; i < 30; ++i) {  // warm up caches, atlas and buffers
        s.world.step_frame(kFrame);
        renderer->render(s.world, kW, kH);
    }
    glFinish();
    for (auto _ : state) {
        s.world.step_frame(kFrame);
        renderer->render(s.world, kW, kH);
        glFinish();  // count the drawing, not just handing it to the driver
    }
    set_counters(state, renderer->stats());
    state.SetLabel(gl->renderer_name());
}
BENCHMARK(BM_Frame<Sandbox>)
    ->Name("BM_SandboxFrame")
    ->Args({0, 1})
    ->Args({4, 1})
    ->Args({0, 0})
    ->ArgNames({"msaa", "shadows"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame<Level>)
    ->Name("BM_LevelFrame")
    ->Args({0, 1})
    ->Args({4, 1})
    ->Args({0, 0})
    ->ArgNames({"msaa", "shadows"})
    ->Unit(benchmark::kMillisecond);

void BM_StartupToFirstFrame(benchmark::State& state) {
    log::silence(true);
    for (auto _ : state) {
        std::string error;
        auto gl = render::OffscreenGl::create(error);
        if (!gl) return state.SkipWithError(error.c_str());
        auto renderer = render::gl::GlRenderer::create({}, error);
        if (!renderer) return state.SkipWithError(error.c_str());
        Sandbox s;
        renderer->render(s.world, kW, kH);
        glFinish();
        benchmark::DoNotOptimize(renderer->stats().draw_calls);
        renderer.reset();
        state.PauseTiming();  // tearing down is not start-up
        gl.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The CPU work of a frame without drawing: scene gather, particles and the UI layer.
template <class Scene>
void BM_FrameCpuOnly(benchmark::State& state) {
    log::silence(true);
    Scene s;
    render::NullRenderer r;
    for (int i = 0; i < 10; ++i) r.render(s.world, kW, kH);
    for (auto _ : state) {
        s.world.step_frame(kFrame);
        r.render(s.world, kW, kH);
    }
    set_counters(state, r.stats());
}
BENCHMARK(BM_FrameCpuOnly<Sandbox>)->Name("BM_SandboxFrameCpuOnly")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameCpuOnly<Level>)->Name("BM_LevelFrameCpuOnly")->Unit(benchmark::kMicrosecond);

void BM_ParticleField(benchmark::State& state) {
    World w;
    auto& o = w.create("fx");
    auto& e = o.add_component<render::ParticleEffect>();
    e.kind = render::ParticleKind::Confetti;
    e.count = int(state.range(0));
    e.duration = 1000;  // they live through the whole run
    e.play();
    render::ParticleField field;
    const render::EffectItem items[] = {{&e, Vec3(0)}};
    field.update(items, 0.016f);
    for (auto _ : state) field.update(items, 0.016f);
    state.SetItemsProcessed(state.iterations() * std::int64_t(field.size()));
}
BENCHMARK(BM_ParticleField)->Arg(500)->Arg(5000);

}  // namespace

BENCHMARK_MAIN();
