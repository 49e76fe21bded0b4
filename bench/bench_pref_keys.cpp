// Reads and writes through the preference table's handles, as the game does every frame: a
// handle costs what the store's own call costs, and a composed key what making its text costs.
//
//   build/bench/bench_pref_keys

#include <benchmark/benchmark.h>

#include "platform/prefs/pref_store.hpp"
#include "state/pref_keys.hpp"
#include "state/pref_lookup.hpp"

namespace {

using manja::prefs::PrefStore;
namespace pref = manja::pref;

PrefStore filled_store() {
    PrefStore store;
    for (int n = 1; n <= 15; ++n) {
        for (int m = 1; m <= 2; ++m) {
            pref::KITE_BUY(n, m).set(store, n == 1 ? 1 : 0);
            pref::REEL_BUY(n, m).set(store, n == 1 ? 1 : 0);
        }
    }
    pref::TOTAL_COIN.set(store, 1200);
    pref::SOUND_VOLUME.set(store, 0.5f);
    return store;
}

void BM_HandleGetInt(benchmark::State& state) {
    const PrefStore store = filled_store();
    for (auto _ : state) benchmark::DoNotOptimize(pref::TOTAL_COIN.get(store));
}
BENCHMARK(BM_HandleGetInt);

void BM_HandleSetFloat(benchmark::State& state) {
    PrefStore store = filled_store();
    float v = 0;
    for (auto _ : state) pref::SOUND_VOLUME.set(store, v += 0.001f);
}
BENCHMARK(BM_HandleSetFloat);

// A composed key made and read: the shop's ownership marks, fifteen a refresh.
void BM_ComposedKeyGet(benchmark::State& state) {
    const PrefStore store = filled_store();
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pref::KITE_BUY(n % 15 + 1, 2).get(store));
        ++n;
    }
}
BENCHMARK(BM_ComposedKeyGet);

// A key named by text and checked against the table (driver scripts, the layout's getData).
void BM_CheckedReadByName(benchmark::State& state) {
    const PrefStore store = filled_store();
    for (auto _ : state) {
        benchmark::DoNotOptimize(manja::state::read_checked<int>(store, "KITE_7_MODE_2_BUY"));
    }
}
BENCHMARK(BM_CheckedReadByName);

}  // namespace

BENCHMARK_MAIN();
