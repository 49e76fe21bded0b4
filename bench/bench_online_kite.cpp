// The online play frame of one client with the other player's kite flying: the client's
// servicing (remote calls, the other kite's stream blended at the send rate) and the frame with
// its physics step, the local kite and string and the other player's copy with its string and
// trigger. Both players meet through a real server on loopback; only the local client's frame is
// timed. "allocs" counts heap allocations per frame over the whole program, so an allocation of
// the server's or the link's threads in that window counts too (the goal is 0).
//
// Run: bench_online_kite --benchmark_min_time=2

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/log.hpp"
#include "platform/net/protocol/wire_constants.hpp"
#include "server/embedded_server.hpp"
#include "server/server_config.hpp"
#include "tests/kite/online_match_players.hpp"
#include "tests/support/count_allocations.hpp"

namespace {

using namespace manja;
using kite::testing::MatchPlayer;

constexpr double kFrame = 1.0 / 60;

class OnlineMatch {
  public:
    OnlineMatch() {
        log::silence(true);
        // The server keeps its records in a folder of the benchmark's own, not the user's.
        data_ = std::filesystem::temp_directory_path() /
                ("manja-bench-online-kite-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data_);
        server::ServerConfig config = server::loopback_config();
        config.accounts.database = (data_ / "accounts.sqlite3").string();
        std::string error;
        server_ = server::EmbeddedServer::start(config, error);
        if (!server_) return;
        local = std::make_unique<MatchPlayer>(server_->address(), "Asha");
        remote = std::make_unique<MatchPlayer>(server_->address(), "Bilal");
        const std::string version(net::protocol::kGameVersion);
        local->client->connect(version, "Asha");
        remote->client->connect(version, "Bilal");
        pump([&] { return local->client->connected() && remote->client->connected(); });
        local->client->create_room("4821", net::RoomOptions{});
        pump([&] { return local->client->in_room(); });
        remote->client->join_room("4821");
        pump([&] { return remote->client->in_room(); });
        spawn(*local, 0);
        spawn(*remote, 1);
        pump([&] {
            return local->player_object(remote->me().actor_number) &&
                   remote->player_object(local->me().actor_number);
        });
        for (int i = 0; i < 60; ++i) frame_both();
    }
    ~OnlineMatch() {
        local.reset();
        remote.reset();
        server_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
        log::silence(false);
    }
    bool ready() const { return local && remote && local->kite_of(remote->me().actor_number); }

    // The other player flies a circle; its client runs at its own pace, untimed.
    void remote_frame() {
        remote->as([&] {
            t_ += kFrame;
            if (kite::FlyingKite* k = remote->kite_of(remote->me().actor_number)) {
                const Vec3 at{-20 + 6 * std::cos(t_), 4 + 3 * std::sin(t_), 20};
                k->transform().set_position(at);
                k->tempPosition = at;
            }
            remote->client->service();
            remote->world.step_frame(kFrame);
        });
    }
    void local_frame() {
        local->as([&] {
            local->client->service();
            local->world.step_frame(kFrame);
        });
    }

    std::unique_ptr<MatchPlayer> local;
    std::unique_ptr<MatchPlayer> remote;

  private:
    void frame_both() {
        remote_frame();
        local_frame();
        std::this_thread::sleep_for(std::chrono::duration<double>(kFrame));
    }
    template <class Done>
    void pump(Done done) {
        for (int i = 0; i < 600 && !done(); ++i) frame_both();
    }
    static void spawn(MatchPlayer& p, int slot) {
        p.as([&] {
            p.links->Span_ID = slot;
            const Transform& at = p.links->Player_POS[static_cast<std::size_t>(slot)]->transform();
            p.client->instantiate(scenes::kOnlinePlayerTemplate, at.position(), at.rotation());
            rooms::ScoreExtensions::SetPosition(*p.client, p.me(), slot);
        });
    }

    std::filesystem::path data_;
    std::unique_ptr<server::EmbeddedServer> server_;
    double t_ = 0;
};

void BM_OnlinePlayFrame(benchmark::State& state) {
    OnlineMatch m;
    if (!m.ready()) {
        state.SkipWithError("the two players did not meet");
        return;
    }
    std::size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        m.remote_frame();
        state.ResumeTiming();
        const std::size_t before = heap::allocations();
        m.local_frame();
        allocations += heap::allocations() - before;
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OnlinePlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
