// Generated art: what start-up and scene loads pay to make pictures and meshes.
//
// Run: bench_art --benchmark_min_time=0.5

#include <benchmark/benchmark.h>

#include "platform/art/art_library.hpp"
#include "platform/art/city_mesh.hpp"
#include "platform/art/kite_design.hpp"
#include "platform/art/kite_picture.hpp"

namespace {

using namespace manja::art;

// Everything the catalogue holds, from nothing: the worst case of a loading screen.
void BM_BuildAll(benchmark::State& state) {
    std::size_t items = 0, bytes = 0;
    for (auto _ : state) {
        ArtLibrary lib;
        lib.build_all();
        items = lib.cached_items();
        bytes = lib.cached_bytes();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = static_cast<double>(items);
    state.counters["MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_BuildAll)->Unit(benchmark::kMillisecond);

// The home screen's shop in one regional mode: fifteen kites, fifteen reels, flags, avatars.
void BM_HomeScreenArt(benchmark::State& state) {
    for (auto _ : state) {
        ArtLibrary lib;
        for (int i = 0; i < kShopItemsPerSet; ++i) {
            benchmark::DoNotOptimize(lib.kite_picture(1, i));
            benchmark::DoNotOptimize(lib.reel_picture(1, i));
        }
        for (int mode = 1; mode <= 2; ++mode) benchmark::DoNotOptimize(lib.flag(mode));
        for (int i = 0; i < kAvatarsPerSet; ++i) benchmark::DoNotOptimize(lib.avatar(1, i));
        for (TabLook t : {TabLook::Normal, TabLook::Selected, TabLook::Highlighted})
            benchmark::DoNotOptimize(lib.tab(t));
        benchmark::DoNotOptimize(lib.icon(Icon::Coin));
        benchmark::DoNotOptimize(lib.icon(Icon::Lock));
    }
}
BENCHMARK(BM_HomeScreenArt)->Unit(benchmark::kMillisecond);

// A play scene: the player's kite and two computer kites with tails, reel, two characters, one
// city with its textures, sky and ground.
void BM_PlaySceneArt(benchmark::State& state) {
    for (auto _ : state) {
        ArtLibrary lib;
        benchmark::DoNotOptimize(lib.kite_mesh());
        for (int i : {0, 7, 22}) benchmark::DoNotOptimize(lib.kite_picture(2, i));
        for (int i = 0; i < kTailDesigns; ++i) {
            benchmark::DoNotOptimize(lib.tail_mesh(i));
            benchmark::DoNotOptimize(lib.tail_picture(i));
        }
        benchmark::DoNotOptimize(lib.reel_mesh());
        benchmark::DoNotOptimize(lib.reel_texture(1, 0));
        benchmark::DoNotOptimize(lib.character(1));
        benchmark::DoNotOptimize(lib.character(3));
        benchmark::DoNotOptimize(lib.city(CityVariant::Festival));
        for (int i = 0; i < kFacadeStyles; ++i) benchmark::DoNotOptimize(lib.facade(i));
        benchmark::DoNotOptimize(lib.rooftop_texture());
        benchmark::DoNotOptimize(lib.ground_texture());
        benchmark::DoNotOptimize(lib.ground_plane());
        benchmark::DoNotOptimize(lib.sky(Sky::Clear));
        benchmark::DoNotOptimize(lib.sky_dome());
    }
}
BENCHMARK(BM_PlaySceneArt)->Unit(benchmark::kMillisecond);

void BM_OneKitePicture(benchmark::State& state) {
    const KiteDesign design = kite_design(1, 9, kDefaultArtSeed);
    for (auto _ : state) benchmark::DoNotOptimize(kite_picture(design, kKitePictureSize));
}
BENCHMARK(BM_OneKitePicture)->Unit(benchmark::kMillisecond);

void BM_OneCity(benchmark::State& state) {
    for (auto _ : state) {
        const CityLayout layout = city_layout(CityVariant::Festival, kDefaultArtSeed);
        benchmark::DoNotOptimize(city_mesh(layout, CityVariant::Festival, kDefaultArtSeed));
    }
}
BENCHMARK(BM_OneCity)->Unit(benchmark::kMillisecond);

// A scene asking again for something already made.
void BM_CachedLookup(benchmark::State& state) {
    ArtLibrary lib;
    lib.kite_picture(2, 12);
    for (auto _ : state) benchmark::DoNotOptimize(lib.kite_picture(2, 12));
}
BENCHMARK(BM_CachedLookup);

}  // namespace

BENCHMARK_MAIN();
