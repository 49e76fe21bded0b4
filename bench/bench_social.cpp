// The social side's hot paths: the home frame with the tournament hub and a full board open,
// a presence update over a long friends list, an incoming message read as an invitation, and
// the HTTP client's hand-over of answers between frames.
// Run: cmake --build build --target bench_social && build/bench/bench_social

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/assembly/assembled_world.hpp"
#include "bench/home_world.hpp"
#include "frontend/counter.hpp"
#include "platform/core/log.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/http/null_http_client.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/text.hpp"
#include "scenes/scene_list.hpp"
#include "social/daily_weekly_ranking.hpp"
#include "social/facebook_friend_list.hpp"
#include "social/invitation.hpp"
#include "state/sound_manager.hpp"
#include "tests/support/count_allocations.hpp"

namespace manja {
namespace {

using bench::HomeWorld;

// A home frame with the hub and a full daily board on show, the player ranked 14th.
void BM_BoardsFrame(benchmark::State& state) {
    HomeWorld h{"Asha"};
    auto& r = *social::Daily_Weekly_Ranking::of(h.world);
    for (int i = 0; i < social::Daily_Weekly_Ranking::kRows; ++i) {
        r.Daily_PlayerName_TXT[i]->set_text("Player " + std::to_string(i + 1));
        r.Daily_CUT_TXT[i]->set_text(std::to_string(40 - i));
    }
    r.Daily_PlayerRANK_ID = 11;
    r.Daily_Can->set_active(true);
    for (int i = 0; i < 10; ++i) h.world.step_frame(1.0 / 60);
    const heap::AllocationCount before;
    for (auto _ : state) h.world.step_frame(1.0 / 60);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(before.count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BoardsFrame);

// One friend going online and offline in a list of N friends: the entries restacked.
void BM_FriendStatusUpdate(benchmark::State& state) {
    HomeWorld h{"Asha"};
    auto& list = *social::Facebook_Friend_List::of(h.world);
    std::vector<std::string> names, ids;
    for (int i = 0; i < state.range(0); ++i) {
        ids.push_back(std::to_string(100 + i));
        names.push_back("Friend " + ids.back());
    }
    list.showFriends(names, ids, ids);
    h.world.step_frame(1.0 / 60);
    const std::string& who = ids[ids.size() / 2];
    int status = 2;
    for (auto _ : state) {
        list.updateFriendStatus(status, who);
        status = 2 - status;
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FriendStatusUpdate)->Arg(10)->Arg(100)->Arg(500)->Complexity();

void BM_ParseInvitation(benchmark::State& state) {
    const std::string text = social::compose_invitation("Asha the Kite Queen", "4821");
    std::string why;
    for (auto _ : state) benchmark::DoNotOptimize(social::parse_invitation(text, why));
}
BENCHMARK(BM_ParseInvitation);

// 64 answers handed to their callbacks at one delivery.
void BM_HttpDeliver(benchmark::State& state) {
    http::NullHttpClient client;
    int answered = 0;
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i)
            client.send({}, [&](const http::HttpResponse&) { ++answered; });
        client.deliver();
    }
    benchmark::DoNotOptimize(answered);
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_HttpDeliver);

}  // namespace
}  // namespace manja

BENCHMARK_MAIN();
