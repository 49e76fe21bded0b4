// Preference store: saving a full store (the pause/quit path) and reading keys (every frame).
//
// Run: bench_prefs --benchmark_min_time=0.5

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/prefs/pref_text_format.hpp"

namespace {

namespace fs = std::filesystem;
using manja::prefs::PrefStore;

// Owns a scratch directory for one benchmark. The process id and clock ticks in its name keep runs
// side by side apart. Declare it before any store that uses its file, so the store is destroyed
// before the directory is removed.
class BenchDir {
  public:
    BenchDir() {
        path_ = fs::temp_directory_path() /
                ("manja-prefs-bench-" + std::to_string(::getpid()) + "-" +
                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(path_);
    }
    ~BenchDir() {
        // With an error code, a failed removal is ignored; the throwing overload could end the
        // program from inside a destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path file() const { return path_ / "prefs.txt"; }

  private:
    fs::path path_;
};

// About the shape of a played-in store: buy flags, positions, timers, a few texts.
void fill_500(PrefStore& store) {
    for (int i = 0; i < 500; ++i) {
        // The number makes each key distinct, and i % 4 picks the type: 5 gives the int
        // KITE_5_MODE_2 = 185, 6 the float KITE_6_MODE_1X = 7.5. In all 250 ints, 125 floats and
        // 125 texts.
        const std::string key = "KITE_" + std::to_string(i) + "_MODE_" + std::to_string(i % 2 + 1);
        switch (i % 4) {
            case 0:
            case 1:
                store.set_int(key, i * 37);
                break;
            case 2:
                store.set_float(key + "X", static_cast<float>(i) * 1.25f);
                break;
            default:
                store.set_string(key + "_NAME", "Jogador " + std::to_string(i) + " ção");
                break;
        }
    }
}

void BM_SaveStore500Keys(benchmark::State& state) {
    BenchDir dir;
    PrefStore store = PrefStore::open(dir.file());
    fill_500(store);
    int n = 0;
    for (auto _ : state) {
        store.set_int("SAVE_COUNTER", ++n);  // a real change, so every save writes
        if (!store.save()) state.SkipWithError("save failed");
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(dir.file()));
}
BENCHMARK(BM_SaveStore500Keys)->Unit(benchmark::kMicrosecond);

// The text building alone, without the disk.
void BM_EncodeStore500Keys(benchmark::State& state) {
    PrefStore store;
    fill_500(store);
    // Taken once before the loop, so the timing covers only the encoding.
    const auto entries = store.entries();
    for (auto _ : state) {
        std::string text = manja::prefs::encode_prefs(entries);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_EncodeStore500Keys)->Unit(benchmark::kMicrosecond);

void BM_OpenStore500Keys(benchmark::State& state) {
    BenchDir dir;
    {
        // The inner block ends this store's life before the timed loop opens the same file.
        PrefStore store = PrefStore::open(dir.file());
        fill_500(store);
        store.save();
    }
    for (auto _ : state) {
        // Each pass also times the store's destruction at the end of the loop body.
        PrefStore store = PrefStore::open(dir.file());
        benchmark::DoNotOptimize(store.size());
    }
}
BENCHMARK(BM_OpenStore500Keys)->Unit(benchmark::kMicrosecond);

void BM_GetIntHit(benchmark::State& state) {
    PrefStore store;
    fill_500(store);
    std::vector<std::string> keys;
    // Steps of 4 hit only the keys fill_500 stored as ints, and those numbers are even, hence
    // always MODE_1. The 125 keys are built here to keep string building out of the timing.
    for (int i = 0; i < 500; i += 4) keys.push_back("KITE_" + std::to_string(i) + "_MODE_1");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.get_int(keys[i]));
        if (++i == keys.size()) i = 0;
    }
}
BENCHMARK(BM_GetIntHit);

void BM_GetIntMiss(benchmark::State& state) {
    PrefStore store;
    fill_500(store);
    // fill_500 writes only keys starting with KITE_, so this one is never found.
    for (auto _ : state) benchmark::DoNotOptimize(store.get_int("Mode_1_HighScore"));
}
BENCHMARK(BM_GetIntMiss);

// A key written as text by another hand ("TOTAL_COIN" "12345"), read as an int every frame.
void BM_GetIntStoredAsText(benchmark::State& state) {
    manja::log::silence(true);
    PrefStore store;
    fill_500(store);
    store.set_string("TOTAL_COIN", "12345");
    for (auto _ : state) benchmark::DoNotOptimize(store.get_int("TOTAL_COIN"));
    manja::log::silence(false);
}
BENCHMARK(BM_GetIntStoredAsText);

void BM_SetIntExisting(benchmark::State& state) {
    PrefStore store;
    fill_500(store);
    int n = 0;
    // The key exists from i = 0 with value 0, so each call replaces an int with a different one
    // and adds no entry.
    for (auto _ : state) store.set_int("KITE_0_MODE_1", ++n);
}
BENCHMARK(BM_SetIntExisting);

}  // namespace

BENCHMARK_MAIN();
