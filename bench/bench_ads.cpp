// Per-frame cost of the advertising service: loads counting down, the pacing clock, and a
// rewarded video on screen with its countdown. Run: build the bench_ads target and start it.

#include <benchmark/benchmark.h>

#include "platform/ads/ad_service.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace manja {
namespace {

struct AdWorld {
    World world;
    ads::AdService service;

    AdWorld() {
        log::silence(true);
        ads::AdSettings settings;
        settings.rewarded_seconds = 1e9;  // stays on screen for the whole run
        service.set_settings(settings);
        service.attach(world);
        service.init("6d616e6a");
        service.start_fullscreen_pacing();
        service.load_interstitial();
        service.load_interstitial("0");
        world.step_frame(2.0);
    }
    ~AdWorld() {
        service.detach(world);
        log::silence(false);
    }
};

void BM_AdServiceFrameIdle(benchmark::State& state) {
    AdWorld w;
    for (auto _ : state) {
        w.world.step_frame(1.0 / 60);
        benchmark::DoNotOptimize(w.service.is_interstitial_capped());
    }
}
BENCHMARK(BM_AdServiceFrameIdle);

void BM_AdServiceFrameVideoShowing(benchmark::State& state) {
    AdWorld w;
    w.service.show_rewarded_video("Revive");
    if (!w.service.showing()) state.SkipWithError("no video on screen");
    for (auto _ : state) {
        w.world.step_frame(1.0 / 60);
        benchmark::DoNotOptimize(w.service.seconds_left());
    }
}
BENCHMARK(BM_AdServiceFrameVideoShowing);

}  // namespace
}  // namespace manja

BENCHMARK_MAIN();
