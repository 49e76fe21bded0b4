// Audio: the per-frame cost of many playing sources (the main thread's bookkeeping, and the mix a
// sound card is fed), and the time to synthesize the game's clips at start-up.
//
// Run: SDL_AUDIODRIVER=dummy bench_audio --benchmark_min_time=0.5

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/audio/clip_names.hpp"
#include "platform/audio/null_backend.hpp"
#include "platform/core/world.hpp"

namespace {

using namespace manja;
using namespace manja::audio;

// Clips shaped like the game's: 16-bit at 44.1 kHz, loops in stereo, effects in mono.
ClipPtr clip(double seconds, int channels) {
    const auto n = static_cast<std::size_t>(seconds * 44100) * static_cast<std::size_t>(channels);
    std::vector<std::int16_t> pcm(n);
    for (std::size_t i = 0; i < n; ++i) pcm[i] = static_cast<std::int16_t>((i * 7919) % 20000);
    return AudioClip::from_int16("bench", 44100, channels, std::move(pcm));
}

// N sources playing: half looping music-like clips, half effects restarted as they end.
struct Scene {
    Scene(std::unique_ptr<AudioBackend> backend, int n) : system(std::move(backend)) {
        system.attach(world);
        const ClipPtr loop = clip(8, 2);
        const ClipPtr effect = clip(0.5, 1);
        system.prepare(loop);
        system.prepare(effect);
        for (int i = 0; i < n; ++i) {
            auto& s = world.create("s").add_component<AudioSource>();
            s.set_clip(i % 2 == 0 ? loop : effect);
            s.set_loop(i % 2 == 0);
            s.set_ignore_listener_volume(i % 3 == 0);
            s.set_volume(0.5f);
            s.play();
            sources.push_back(&s);
        }
    }
    // One frame of a game: time moves on, ended effects start again, one fader moves.
    void frame(int k) {
        system.advance(1.0 / 60);
        for (AudioSource* s : sources) {
            if (!s->is_playing()) s->play();
        }
        sources[0]->set_volume(0.4f + 0.001f * static_cast<float>(k % 100));
    }

    AudioSystem system;
    World world;
    std::vector<AudioSource*> sources;
};

void BM_FrameNullBackend(benchmark::State& state) {
    Scene scene(std::make_unique<NullBackend>(64), static_cast<int>(state.range(0)));
    int k = 0;
    for (auto _ : state) scene.frame(k++);
}
BENCHMARK(BM_FrameNullBackend)->Arg(4)->Arg(16)->Arg(32);

void BM_FrameSdlMixer(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Scene scene(open_audio_backend({.voices = 64}), static_cast<int>(state.range(0)));
    if (scene.system.backend().name() != "sdl_mixer") {
        state.SkipWithError("no SDL audio device (try SDL_AUDIODRIVER=dummy)");
        return;
    }
    int k = 0;
    for (auto _ : state) scene.frame(k++);
}
BENCHMARK(BM_FrameSdlMixer)->Arg(4)->Arg(16)->Arg(32);

// The mix itself, as the software mixer does it: one 60 Hz frame of 48 kHz stereo.
void BM_MixOneFrame(benchmark::State& state) {
    auto owned = std::make_unique<NullBackend>(64, 48000);
    NullBackend* backend = owned.get();
    Scene scene(std::move(owned), static_cast<int>(state.range(0)));
    std::vector<float> out(2 * 800);
    for (auto _ : state) {
        backend->mix(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 800);  // voice-frames
}
BENCHMARK(BM_MixOneFrame)->Arg(4)->Arg(16)->Arg(32);

// Start-up: what the home screen needs before its first frame (the click and the menu music).
void BM_SynthesizeStartup(benchmark::State& state) {
    for (auto _ : state) {
        ClipLibrary lib(1);
        benchmark::DoNotOptimize(lib.get(clips::kButtonClick));
        benchmark::DoNotOptimize(lib.get(clips::kMenuMusic));
    }
}
BENCHMARK(BM_SynthesizeStartup)->Unit(benchmark::kMillisecond);

// Every clip the game has, e.g. behind a loading screen.
void BM_SynthesizeAll(benchmark::State& state) {
    for (auto _ : state) {
        ClipLibrary lib(1);
        lib.make_all();
        benchmark::DoNotOptimize(lib.made());
    }
}
BENCHMARK(BM_SynthesizeAll)->Unit(benchmark::kMillisecond);

void BM_SynthesizeClip(benchmark::State& state, std::string_view name) {
    double seconds = 0;
    for (auto _ : state) {
        ClipLibrary lib(1);
        const ClipPtr c = lib.get(name);
        seconds = c->length();
        benchmark::DoNotOptimize(c);
    }
    state.counters["clip_s"] = seconds;
}

const bool registered = [] {
    for (std::string_view name : ClipLibrary::names()) {
        benchmark::RegisterBenchmark(("BM_SynthesizeClip/" + std::string(name)).c_str(),
                                     BM_SynthesizeClip, name)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
