// The multiplayer service's hot paths: encoding and decoding the messages that flow all match
// long, the service's relay of a remote call, and the whole server on loopback with many
// rooms of two players exchanging remote calls at 20 a second each (past 3 000 players, on two
// ENet hosts sharing the port), and object state relayed at once or while shedding load.
//
//   cmake --build build --target bench_relay && build/bench/bench_relay
//
// The loopback runs report, per number of rooms: delivered calls a second, latency p50/p99
// (from the sender's send to the receiver's receipt, both in this process), the server's CPU
// use (it runs in a child process on one thread), clients per server core at that load, and
// the server's resident memory per connected client.

#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/net/enet_init.hpp"
#include "platform/net/protocol/codec.hpp"
#include "server/enet_server.hpp"
#include "server/service.hpp"
#include "tests/support/count_allocations.hpp"

namespace {

using namespace manja;
using namespace manja::net::protocol;

net::protocol::request::Rpc sample_call(int stamp) {
    return request::Rpc{
        5, "SendKhech_Dhil_Data", net::RpcTarget::Others, {stamp, 12.5f, std::string("Dhil")}};
}

void BM_EncodeRpc(benchmark::State& state) {
    Bytes out;
    const auto call = sample_call(1);
    for (auto _ : state) {
        encode(call, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeRpc);

void BM_DecodeRpc(benchmark::State& state) {
    const Bytes bytes = encoded(sample_call(1));
    for (auto _ : state) {
        auto m = decode_client(bytes);
        benchmark::DoNotOptimize(m);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeRpc);

void BM_DecodeObjectStates(benchmark::State& state) {
    request::ObjectStates states;
    for (int i = 0; i < 2; ++i)
        states.states.push_back({1001 + i, Vec3(1, 2, 3), Quat(1, 0, 0, 0)});
    const Bytes bytes = encoded(states);
    for (auto _ : state) {
        auto m = decode_client(bytes);
        benchmark::DoNotOptimize(m);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeObjectStates);

// The service alone, relaying a call between the two players of a room.
struct NullTransport final : server::Transport {
    void send(server::SessionId, std::uint8_t, std::span<const std::uint8_t> b) override {
        bytes += b.size();
    }
    void send_many(std::span<const server::SessionId> to, std::uint8_t,
                   std::span<const std::uint8_t> b) override {
        bytes += b.size() * to.size();
    }
    void close(server::SessionId, DisconnectCode) override {}
    std::size_t queued_bytes(server::SessionId) override { return 0; }
    std::size_t queued_total() const override { return 0; }
    std::size_t bytes = 0;
};

void BM_ServiceRelayCall(benchmark::State& state) {
    log::silence(true);
    NullTransport transport;
    server::ServerClock clock;
    server::ServerConfig config = server::loopback_config();
    config.limits.message_rate = 1e12;
    config.limits.message_burst = 1e12;
    server::Service service(config, transport, clock);
    for (server::SessionId id : {1u, 2u}) {
        service.on_connect(id, "bench");
        service.on_message(
            id, 0,
            encoded(request::Hello{kProtocolVersion, "manja", std::string(kGameVersion), "p"}));
    }
    service.on_message(1, 0, encoded(request::CreateRoom{"r", {2, true, true, true, {}, {}}, {}}));
    service.on_message(2, 0, encoded(request::JoinRoom{"r", {}}));
    const Bytes call = encoded(sample_call(7));
    for (auto _ : state) service.on_message(1, 0, call);
    state.SetItemsProcessed(state.iterations());
    log::silence(false);
}
BENCHMARK(BM_ServiceRelayCall);

// Two players in a room, as the service sees them, with limits no benchmark reaches.
struct ServiceRoom {
    explicit ServiceRoom(server::ServerConfig config) : service(config, transport, clock) {
        log::silence(true);
        for (server::SessionId id : {1u, 2u}) hello(id);
        service.on_message(1, 0,
                           encoded(request::CreateRoom{"r", {8, true, true, true, {}, {}}, {}}));
        service.on_message(2, 0, encoded(request::JoinRoom{"r", {}}));
    }
    ~ServiceRoom() { log::silence(false); }
    void hello(server::SessionId id) {
        service.on_connect(id, "127.0.0.1:" + std::to_string(id));
        service.on_message(
            id, 0,
            encoded(request::Hello{kProtocolVersion, "manja", std::string(kGameVersion), "p"}));
    }
    static server::ServerConfig unbounded() {
        server::ServerConfig c = server::loopback_config();
        c.limits.message_rate = 1e12;
        c.limits.message_burst = 1e12;
        c.limits.max_buffered_calls = 1 << 20;
        c.limits.max_buffered_bytes = std::size_t{1} << 30;
        c.limits.memory_budget_bytes = std::size_t{1} << 32;
        return c;
    }
    NullTransport transport;
    server::ServerClock clock;
    server::Service service;
};

// A buffered call: relayed, checked against the room's bounds and the budget, and kept. The
// player's calls go with it when it leaves, every so often, outside the timing.
void BM_ServiceRelayBufferedCall(benchmark::State& state) {
    ServiceRoom room(ServiceRoom::unbounded());
    const Bytes call =
        encoded(request::Rpc{5, "PatchData", net::RpcTarget::AllBuffered, {1, 2.5f}});
    const Bytes leave = encoded(request::LeaveRoom{});
    const Bytes join = encoded(request::JoinRoom{"r", {}});
    std::size_t kept = 0;
    for (auto _ : state) {
        room.service.on_message(2, 0, call);
        if (++kept == 4096) {
            state.PauseTiming();
            room.service.on_message(2, 0, leave);
            room.service.on_message(2, 0, join);
            kept = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ServiceRelayBufferedCall);

// Object state from one player relayed to the other: at once (0), or while the server sheds
// load (1), held so that of each run of 8 arriving in one pass only the newest goes out.
// Reports heap allocations per message.
void BM_ServiceObjectStates(benchmark::State& state) {
    ServiceRoom room(ServiceRoom::unbounded());
    const bool shedding = state.range(0) == 1;
    room.service.on_message(
        1, 0, encoded(request::Instantiate{"Player", Vec3(0), Quat(1, 0, 0, 0), {1001}}));
    room.service.on_message(
        1, 0, encoded(request::Instantiate{"Kite", Vec3(0), Quat(1, 0, 0, 0), {1002}}));
    room.service.set_overloaded(shedding);
    const Bytes states = encoded(request::ObjectStates{
        {{1001, Vec3(1, 2, 3), Quat(1, 0, 0, 0)}, {1002, Vec3(4, 5, 6), Quat(1, 0, 0, 0)}}});
    std::size_t arrived = 0;
    for (int i = 0; i < 64; ++i) room.service.on_message(1, 1, states);  // capacities settle
    room.service.flush_held_states();
    const std::size_t before = heap::allocations();
    for (auto _ : state) {
        room.service.on_message(1, 1, states);
        if (++arrived % 8 == 0) room.service.flush_held_states();
    }
    state.counters["allocs/msg"] = benchmark::Counter(
        static_cast<double>(heap::allocations() - before) / static_cast<double>(arrived));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ServiceObjectStates)->Arg(0)->Arg(1);

// A late joiner entering a room with `range(0)` buffered calls and receiving them all (the
// transport here takes everything at once, so one pass sends the whole buffer).
void BM_LateJoinerReplay(benchmark::State& state) {
    ServiceRoom room(ServiceRoom::unbounded());
    const Bytes call =
        encoded(request::Rpc{5, "PatchData", net::RpcTarget::AllBuffered, {1, 2.5f}});
    for (int i = 0; i < state.range(0); ++i) room.service.on_message(1, 0, call);
    room.hello(3);
    const Bytes join = encoded(request::JoinRoom{"r", {}});
    const Bytes leave = encoded(request::LeaveRoom{});
    const std::size_t before = room.transport.bytes;
    for (auto _ : state) {
        room.service.on_message(3, 0, join);
        room.service.tick();
        state.PauseTiming();
        room.service.on_message(3, 0, leave);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes_per_join"] = static_cast<double>(room.transport.bytes - before) /
                                       static_cast<double>(state.iterations());
}
BENCHMARK(BM_LateJoinerReplay)->Arg(16)->Arg(2048);

// Loopback -----------------------------------------------------------------------------------

std::uint64_t now_us() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

// The server in a child process, so its CPU time and memory are its own.
struct ChildServer {
    pid_t pid = -1;
    std::uint16_t port = 0;

    explicit ChildServer(std::size_t max_clients) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            ::close(fds[0]);
            log::silence(true);
            server::ServerConfig c = server::loopback_config();
            c.max_clients = max_clients;
            c.limits.max_rooms = max_clients;
            // Every bot comes from this one address, as no real crowd does.
            c.limits.max_peers_per_address = max_clients;
            c.limits.connects_per_address = 1e6;
            // Past what one ENet host holds, two share the port; otherwise what the one host
            // has left beside the players holds the handshakes.
            c.hosts = max_clients > 3000 ? 2 : 1;
            c.limits.max_half_open =
                c.hosts > 1
                    ? 256
                    : std::clamp<std::size_t>(
                          server::kMaxEnetPeers - server::kSparePeers - max_clients, 16, 1024);
            std::string error;
            auto srv = server::EnetServer::create(c, error);
            const std::uint16_t p = srv ? srv->port() : 0;
            [[maybe_unused]] auto n = ::write(fds[1], &p, sizeof p);
            ::close(fds[1]);
            if (!srv) _exit(1);
            static server::EnetServer* running = nullptr;
            running = srv.get();
            signal(SIGTERM, [](int) { running->stop(); });
            srv->run();
            _exit(0);
        }
        ::close(fds[1]);
        [[maybe_unused]] auto n = ::read(fds[0], &port, sizeof port);
        ::close(fds[0]);
    }
    ~ChildServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    long rss_kb() const {
        std::ifstream f("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(f, line)) {
            if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
        }
        return 0;
    }
    double cpu_seconds() const {
        std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
        std::string all((std::istreambuf_iterator<char>(f)), {});
        std::istringstream in(all.substr(all.rfind(')') + 2));
        std::string field;
        long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && in >> field; ++i) {
            if (i == 14) utime = std::stol(field);
            if (i == 15) stime = std::stol(field);
        }
        return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
};

// One generator thread: an ENet host with the connections of many players, two per room.
class Bots {
  public:
    Bots(std::uint16_t port, int first_room, int rooms) : rooms_(rooms) {
        host_ = enet_host_create(nullptr, static_cast<std::size_t>(2 * rooms), kChannelCount, 0, 0);
        ENetAddress a{};
        enet_address_set_host_ip(&a, "127.0.0.1");
        a.port = port;
        std::mt19937 rng(static_cast<unsigned>(first_room));
        bots_.resize(static_cast<std::size_t>(2 * rooms));
        for (int i = 0; i < 2 * rooms; ++i) {
            Bot& b = bots_[static_cast<std::size_t>(i)];
            b.creator = i % 2 == 0;
            b.room = "r" + std::to_string(first_room + i / 2);
            b.offset = rng() % 50'000;
        }
        address_ = a;
    }
    ~Bots() {
        for (Bot& b : bots_) {
            if (b.peer) enet_peer_disconnect_now(b.peer, 0);
        }
        enet_host_flush(host_);
        enet_host_destroy(host_);
    }

    void run(const std::atomic<int>& phase) {
        latencies_.reserve(1 << 20);
        // Like the server, one pass over the connections a millisecond at most.
        while (phase.load() < 3) {
            const auto next = std::chrono::steady_clock::now() + std::chrono::microseconds(1000);
            // A few new connections a pass, as players arrive, not all in one datagram burst.
            for (int n = 0; n < 2 && connecting_ < bots_.size(); ++n, ++connecting_) {
                Bot& b = bots_[connecting_];
                b.peer = enet_host_connect(host_, &address_, kChannelCount, 0);
                b.peer->data = &b;
            }
            ENetEvent ev;
            while (enet_host_service(host_, &ev, 0) > 0) handle(ev, phase.load() == 2);
            if (phase.load() >= 1) send_due();
            enet_host_flush(host_);
            std::this_thread::sleep_until(next);
        }
    }

    int in_rooms() const { return in_room_.load(); }
    std::vector<std::uint32_t>& latencies() { return latencies_; }
    std::uint64_t delivered() const { return delivered_; }

  private:
    struct Bot {
        ENetPeer* peer = nullptr;
        bool creator = false;
        bool welcomed = false;
        bool in_room = false;
        std::string room;
        std::uint64_t offset = 0;
        std::uint64_t next = 0;
    };

    void send(Bot& b, const auto& message) {
        encode(message, scratch_);
        ENetPacket* p =
            enet_packet_create(scratch_.data(), scratch_.size(), ENET_PACKET_FLAG_RELIABLE);
        if (enet_peer_send(b.peer, kReliableChannel, p) != 0) enet_packet_destroy(p);
    }
    Bot& partner(Bot& b) { return *(&b + (b.creator ? 1 : -1)); }

    void handle(ENetEvent& ev, bool measuring) {
        Bot& b = *static_cast<Bot*>(ev.peer->data);
        if (ev.type == ENET_EVENT_TYPE_CONNECT) {
            send(b, request::Hello{kProtocolVersion, "manja", std::string(kGameVersion), "bot"});
            return;
        }
        if (ev.type != ENET_EVENT_TYPE_RECEIVE) return;
        auto m = decode_server({ev.packet->data, ev.packet->dataLength});
        enet_packet_destroy(ev.packet);
        if (!m) return;
        if (std::holds_alternative<event::Welcome>(*m)) {
            b.welcomed = true;
            if (b.creator) {
                send(b, request::CreateRoom{b.room, {2, true, true, true, {}, {}}, {}});
            } else if (partner(b).in_room) {
                send(b, request::JoinRoom{b.room, {}});
            }
        } else if (std::holds_alternative<event::RoomJoined>(*m)) {
            b.in_room = true;
            ++in_room_;
            if (b.creator && partner(b).welcomed) send(partner(b), request::JoinRoom{b.room, {}});
        } else if (const auto* rpc = std::get_if<event::Rpc>(&*m)) {
            ++delivered_;
            if (measuring && !rpc->params.empty()) {
                const auto sent = static_cast<std::uint32_t>(std::get<int>(rpc->params[0]));
                const auto now = static_cast<std::uint32_t>(now_us() & 0x7fffffff);
                latencies_.push_back((now - sent) & 0x7fffffff);
            }
        }
    }

    void send_due() {
        const std::uint64_t now = now_us();
        for (Bot& b : bots_) {
            if (!b.in_room || !partner(b).in_room) continue;
            if (b.next == 0) b.next = now + b.offset;
            if (now < b.next) continue;
            b.next += 50'000;  // 20 calls a second
            send(b, sample_call(static_cast<int>(now & 0x7fffffff)));
        }
    }

    ENetHost* host_;
    ENetAddress address_{};
    std::size_t connecting_ = 0;
    int rooms_;
    std::vector<Bot> bots_;
    std::atomic<int> in_room_{0};
    std::vector<std::uint32_t> latencies_;
    std::uint64_t delivered_ = 0;
    Bytes scratch_;
};

void BM_LoopbackRooms(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    const int clients = 2 * rooms;
    net::ensure_enet();
    for (auto _ : state) {
        ChildServer server(static_cast<std::size_t>(clients) + 16);
        if (!server.port) {
            state.SkipWithError("the server did not start");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const long rss_before = server.rss_kb();
        // The players' side costs about what the server's does: spread it over more cores.
        const int threads =
            std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 2, 1, 8);
        std::vector<std::unique_ptr<Bots>> groups;
        int first = 0;
        for (int t = 0; t < threads; ++t) {
            const int n = rooms / threads + (t < rooms % threads ? 1 : 0);
            groups.push_back(std::make_unique<Bots>(server.port, first, n));
            first += n;
        }
        std::atomic<int> phase{0};  // 0 joining, 1 warming up, 2 measuring, 3 done
        std::vector<std::thread> workers;
        for (auto& g : groups) workers.emplace_back([&g, &phase] { g->run(phase); });

        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        auto joined = [&] {
            int n = 0;
            for (auto& g : groups) n += g->in_rooms();
            return n;
        };
        while (joined() < clients && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const long rss_after = server.rss_kb();
        phase = 1;
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double cpu0 = server.cpu_seconds();
        std::uint64_t delivered0 = 0;
        for (auto& g : groups) delivered0 += g->delivered();
        const auto t0 = std::chrono::steady_clock::now();
        phase = 2;
        std::this_thread::sleep_for(std::chrono::seconds(3));
        phase = 3;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const double cpu = server.cpu_seconds() - cpu0;
        for (auto& w : workers) w.join();

        std::vector<std::uint32_t> all;
        std::uint64_t delivered = 0;
        for (auto& g : groups) {
            all.insert(all.end(), g->latencies().begin(), g->latencies().end());
            delivered += g->delivered();
        }
        std::sort(all.begin(), all.end());
        auto pct = [&](double p) {
            return all.empty()
                       ? 0.0
                       : all[static_cast<std::size_t>(p * static_cast<double>(all.size() - 1))] /
                             1000.0;
        };
        const double core = cpu / seconds;
        state.counters["clients"] = clients;
        state.counters["joined"] = joined();
        state.counters["calls_per_s"] = static_cast<double>(delivered - delivered0) / seconds;
        state.counters["p50_ms"] = pct(0.50);
        state.counters["p99_ms"] = pct(0.99);
        state.counters["server_core"] = core;
        state.counters["clients_per_core"] = core > 0 ? clients / core : 0;
        state.counters["rss_kb_per_client"] =
            static_cast<double>(rss_after - rss_before) / std::max(1, clients);
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_LoopbackRooms)
    ->Arg(50)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(2500)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
