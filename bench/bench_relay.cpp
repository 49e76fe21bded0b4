// The multiplayer service's hot paths: encoding and decoding the messages that flow all match
// long, and the service's relay of remote calls and of object state (at once or while
// shedding load), with heap allocations per message (`allocs/msg`, 0 in the steady state).
// The whole server under load on loopback is bench_server_load.
//
//   cmake --build build --target bench_relay && build/bench/bench_relay

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/net/protocol/codec.hpp"
#include "platform/net/protocol/relay_reader.hpp"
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

// What the relay does instead: the call read in place and its event written from the view.
void BM_ReadAndRelayRpc(benchmark::State& state) {
    const Bytes bytes = encoded(sample_call(1));
    Bytes out;
    for (auto _ : state) {
        const auto view = read_rpc(bytes, nullptr);
        encode_rpc_event(2, *view, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadAndRelayRpc);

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
    for (int i = 0; i < 8; ++i) service.on_message(1, 0, call);  // buffers grow
    const heap::AllocationCount allocations;
    for (auto _ : state) service.on_message(1, 0, call);
    state.counters["allocs/msg"] = benchmark::Counter(static_cast<double>(allocations.count()) /
                                                      static_cast<double>(state.iterations()));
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

}  // namespace

BENCHMARK_MAIN();
