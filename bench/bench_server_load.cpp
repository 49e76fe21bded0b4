// manja-server under load on loopback: players per server core at a latency, relayed calls
// per core against the one-core UDP echo limit of the same machine, and memory and CPU per
// idle player. The server runs in a child process on the first CPU of the set this program
// may use, the players on threads pinned to the others:
//
//   cmake --build build --target bench_server_load
//   taskset -c 8-13 build/bench/bench_server_load
//
// Columns: p50/p99 latency of a remote call from the sender's send to the receiver's receipt
// (both in this process), the server's CPU use (`server_core`, 1 = one core busy) and players
// (or relayed calls) per server core at that load. On a shared machine the figures are
// indicative.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "bench/loopback_load.hpp"
#include "platform/net/enet_init.hpp"

namespace {

using namespace manja;
using namespace manja::bench;

constexpr double kSeconds = 3.0;
// The echo limit of this run, for the relay's ratio to it.
double g_echo_per_core = 0;

// A plain UDP echo: one receive and one send a datagram, as simple as a server can be.
void serve_echo(int port_fd) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t size = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
    const std::uint16_t port = ntohs(a.sin_port);
    [[maybe_unused]] auto n = ::write(port_fd, &port, sizeof port);
    ::close(port_fd);
    std::uint8_t buffer[2048];
    for (;;) {
        sockaddr_in from{};
        socklen_t from_size = sizeof from;
        const ssize_t got = ::recvfrom(fd, buffer, sizeof buffer, 0,
                                       reinterpret_cast<sockaddr*>(&from), &from_size);
        if (got < 0) continue;
        ::sendto(fd, buffer, static_cast<std::size_t>(got), 0, reinterpret_cast<sockaddr*>(&from),
                 from_size);
    }
}

// Each client keeps a window of datagrams in flight, one more sent for each that returns.
void echo_client(std::uint16_t port, int cpu, const std::atomic<int>& phase,
                 std::atomic<std::uint64_t>& echoed) {
    pin_to(cpu);
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    timeval tv{0, 20'000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    // About the size of a relayed call with its ENet header.
    std::uint8_t datagram[64] = {};
    for (int i = 0; i < 32; ++i) ::send(fd, datagram, sizeof datagram, 0);
    while (phase.load() < 3) {
        if (::recv(fd, datagram, sizeof datagram, 0) > 0) {
            if (phase.load() == 2) echoed.fetch_add(1, std::memory_order_relaxed);
        }
        ::send(fd, datagram, sizeof datagram, 0);
    }
    ::close(fd);
}

void BM_UdpEcho(benchmark::State& state) {
    for (auto _ : state) {
        ChildProcess echo(serve_echo);
        const std::vector<int> cpus = load_cpus();
        const int clients = std::clamp(static_cast<int>(cpus.size()), 1, 4);
        std::atomic<int> phase{1};
        std::atomic<std::uint64_t> echoed{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < clients; ++i) {
            threads.emplace_back(echo_client, echo.port(), cpus[static_cast<std::size_t>(i)],
                                 std::cref(phase), std::ref(echoed));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const double cpu0 = echo.cpu_seconds();
        const auto t0 = std::chrono::steady_clock::now();
        phase = 2;
        std::this_thread::sleep_for(std::chrono::duration<double>(kSeconds));
        const std::uint64_t n = echoed.load();
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const double core = (echo.cpu_seconds() - cpu0) / elapsed;
        phase = 3;
        for (auto& t : threads) t.join();
        const double per_second = static_cast<double>(n) / elapsed;
        g_echo_per_core = core > 0 ? per_second / core : 0;
        state.counters["echoes_per_s"] = per_second;
        state.counters["server_core"] = core;
        state.counters["echoes_per_core"] = g_echo_per_core;
        state.SetIterationTime(elapsed);
    }
}
BENCHMARK(BM_UdpEcho)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void report(benchmark::State& state, const LoadFigures& f) {
    state.counters["players"] = f.players;
    state.counters["joined"] = f.joined;
    state.counters["relayed_per_s"] = f.delivered_per_second;
    state.counters["p50_ms"] = f.p50_ms;
    state.counters["p99_ms"] = f.p99_ms;
    state.counters["server_core"] = f.server_core;
    state.counters["players_per_core"] = f.server_core > 0 ? f.players / f.server_core : 0;
    state.SetIterationTime(kSeconds);
}

// Players in rooms of range(0) sending range(1) calls a second each; range(2) players.
void BM_Players(benchmark::State& state) {
    net::ensure_enet();
    for (auto _ : state) {
        const LoadShape shape{static_cast<int>(state.range(0)),
                              static_cast<double>(state.range(1))};
        const LoadFigures f = run_load(static_cast<int>(state.range(2)), shape, kSeconds);
        if (f.joined < f.players) {
            state.SkipWithError(("only " + std::to_string(f.joined) + " of " +
                                 std::to_string(f.players) + " players got into a room")
                                    .c_str());
        }
        report(state, f);
    }
}
BENCHMARK(BM_Players)
    ->ArgNames({"room", "rate", "players"})
    ->Args({2, 5, 2000})
    ->Args({2, 5, 6000})
    ->Args({2, 5, 10000})
    ->Args({2, 5, 12000})
    ->Args({2, 20, 2000})
    ->Args({2, 20, 4000})
    ->Args({2, 20, 6000})
    ->Args({8, 5, 1600})
    ->Args({8, 5, 3200})
    ->Args({8, 5, 4800})
    ->Args({8, 20, 400})
    ->Args({8, 20, 800})
    ->Args({8, 20, 1600})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// As many calls as the server can relay: rooms of two, each player sending range(0) a second,
// against the echo limit measured above (`of_echo`; the goal is at least 0.5).
void BM_RelaySaturated(benchmark::State& state) {
    net::ensure_enet();
    for (auto _ : state) {
        const LoadFigures f = run_load(2000, {2, static_cast<double>(state.range(0))}, kSeconds);
        report(state, f);
        const double per_core = f.server_core > 0 ? f.delivered_per_second / f.server_core : 0;
        state.counters["relayed_per_core"] = per_core;
        state.counters["of_echo"] = g_echo_per_core > 0 ? per_core / g_echo_per_core : 0;
    }
}
BENCHMARK(BM_RelaySaturated)
    ->ArgName("rate")
    ->Arg(100)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// Connected players in rooms of two, sending nothing: what each costs the server at rest
// (the goal is 10 KB at most) and the CPU its keepalives take.
void BM_IdlePlayers(benchmark::State& state) {
    net::ensure_enet();
    for (auto _ : state) {
        const LoadFigures f = run_load(static_cast<int>(state.range(0)), {2, 5}, kSeconds, true);
        state.counters["players"] = f.players;
        state.counters["joined"] = f.joined;
        state.counters["kb_per_player"] =
            static_cast<double>(f.rss_kb_joined - f.rss_kb_before) / std::max(1, f.players);
        state.counters["server_core"] = f.server_core;
        state.SetIterationTime(kSeconds);
    }
}
BENCHMARK(BM_IdlePlayers)
    ->ArgName("players")
    ->Arg(4000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
