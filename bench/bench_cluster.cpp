// What several servers as one cost the serving loop, with 1 000 rooms a server: writing the
// local rooms for the directory (done at most ten times a second while they change), merging
// another server's new list into the lobby's (once a heartbeat when it changed), and, off the
// loop on the directory's worker, reading such a list back.
//
//   cmake --build build --target bench_cluster && build/bench/bench_cluster
//
// Items per second are publishes, merges or reads per second of one core.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/net/protocol/codec.hpp"
#include "server/cluster/room_directory.hpp"
#include "server/service.hpp"

namespace {

using namespace manja;
using namespace manja::net::protocol;
using manja::server::cluster::DirectoryView;
using manja::server::cluster::RemoteServer;
using manja::server::cluster::RoomDirectory;

// A room as the game makes it: a four-digit name and its five lobby-visible properties.
RoomListEntry game_room(int i, int players = 1) {
    return RoomListEntry{"Room " + std::to_string(1000 + i),
                         players,
                         2,
                         true,
                         i % 4 != 0,  // a quarter are private rooms, found by code only
                         false,
                         {{"selectedKite_1", 4},
                          {"selectedKite_2", 2},
                          {"currentRoomTime", 2},
                          {"MaxPingKey", 500},
                          {"Avtar", 3}}};
}

std::vector<RoomListEntry> game_rooms(int n) {
    std::vector<RoomListEntry> rooms;
    for (int i = 0; i < n; ++i) rooms.push_back(game_room(i));
    return rooms;
}

// The entries built from the rooms and encoded, as the loop does before handing them over.
void BM_PublishLocalRooms(benchmark::State& state) {
    const auto source = game_rooms(static_cast<int>(state.range(0)));
    event::RoomList list;
    Bytes bytes;
    for (auto _ : state) {
        list.rooms.assign(source.begin(), source.end());
        encode(list, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PublishLocalRooms)->Arg(1000);

// Another server's list changed by one room (a player came): the merge into the lobby's.
void BM_MergeChangedServer(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    RoomDirectory directory;
    std::vector<RoomListEntry> changes;
    auto rooms = game_rooms(n);
    // Two servers: the one that changes, and a second one as large that does not.
    const RemoteServer still{"b", "10.0.0.2", 7350, 1,
                             std::make_shared<const std::vector<RoomListEntry>>([&] {
                                 auto other = rooms;
                                 for (auto& r : other) r.name += " b";
                                 return other;
                             }())};
    std::uint64_t version = 1;
    directory.apply(
        DirectoryView{{RemoteServer{"a", "10.0.0.1", 7350, version,
                                    std::make_shared<const std::vector<RoomListEntry>>(rooms)},
                       still}},
        changes);
    // The new lists arrive made, as the worker hands them over.
    std::vector<DirectoryView> views;
    for (int k = 0; k < 64; ++k) {
        rooms[static_cast<std::size_t>(k * 7 % n)].player_count ^= 3;
        views.push_back(
            DirectoryView{{RemoteServer{"a", "10.0.0.1", 7350, ++version,
                                        std::make_shared<const std::vector<RoomListEntry>>(rooms)},
                           still}});
    }
    std::size_t k = 0;
    for (auto _ : state) {
        changes.clear();
        directory.apply(views[k++ % views.size()], changes);
        benchmark::DoNotOptimize(changes.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MergeChangedServer)->Arg(1000);

// A heartbeat that finds nothing changed: what the loop does with it.
void BM_MergeUnchanged(benchmark::State& state) {
    RoomDirectory directory;
    std::vector<RoomListEntry> changes;
    const DirectoryView view{{RemoteServer{"a", "10.0.0.1", 7350, 1,
                                           std::make_shared<const std::vector<RoomListEntry>>(
                                               game_rooms(static_cast<int>(state.range(0))))}}};
    directory.apply(view, changes);
    for (auto _ : state) {
        changes.clear();
        directory.apply(view, changes);
        benchmark::DoNotOptimize(changes.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MergeUnchanged)->Arg(1000);

// The worker's side: one server's list of rooms read back from its bytes.
void BM_ReadRemoteRooms(benchmark::State& state) {
    const Bytes bytes = encoded(event::RoomList{game_rooms(static_cast<int>(state.range(0)))});
    for (auto _ : state) {
        auto message = decode_server(bytes);
        benchmark::DoNotOptimize(message);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadRemoteRooms)->Arg(1000);

// A join by name that finds no room here looks the name up among the others' rooms.
void BM_FindRemoteRoom(benchmark::State& state) {
    RoomDirectory directory;
    std::vector<RoomListEntry> changes;
    directory.apply(
        DirectoryView{{RemoteServer{"a", "10.0.0.1", 7350, 1,
                                    std::make_shared<const std::vector<RoomListEntry>>(
                                        game_rooms(static_cast<int>(state.range(0))))}}},
        changes);
    const std::string name = "Room 1500";
    for (auto _ : state) benchmark::DoNotOptimize(directory.find(name));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindRemoteRoom)->Arg(1000);

struct NullTransport final : server::Transport {
    void send(server::SessionId, std::uint8_t, std::span<const std::uint8_t>) override {}
    void send_many(std::span<const server::SessionId>, std::uint8_t,
                   std::span<const std::uint8_t>) override {}
    void close(server::SessionId, DisconnectCode) override {}
    std::size_t queued_bytes(server::SessionId) override { return 0; }
    std::size_t queued_total() const override { return 0; }
};

// The serving loop's pass with 1 000 rooms, one of them changing its lobby-visible
// properties each pass: alone (0), and one of several servers (1) whose Redis does not
// answer, so the worker's traffic costs nothing here and what is left is the loop's share
// (handing over the rooms ten times a second, looking for the worker's news every pass).
void BM_ServiceTick(benchmark::State& state) {
    log::silence(true);
    NullTransport transport;
    server::ServerClock clock;
    server::ServerConfig config = server::loopback_config();
    config.max_clients = 2000;
    config.limits.message_rate = 1e12;
    config.limits.message_burst = 1e12;
    if (state.range(0) == 1) {
        config.redis_url = "redis://127.0.0.1:9";  // the discard port: nothing answers
        config.cluster_timeout = 1.0;
    }
    server::Service service(config, transport, clock);
    service.listening_on(7350);
    constexpr int kRooms = 1000;
    for (int i = 0; i < kRooms; ++i) {
        const auto id = static_cast<server::SessionId>(i + 1);
        service.on_connect(
            id, "10.0." + std::to_string(i / 250) + "." + std::to_string(i % 250) + ":7000");
        service.on_message(
            id, 0,
            encoded(request::Hello{kProtocolVersion, "manja", std::string(kGameVersion), "p"}));
        const RoomListEntry room = game_room(i);
        RoomSettings settings{2, room.is_visible, true, true, {}, {}};
        for (const auto& [key, value] : room.properties) {
            settings.custom_properties.set(key, value);
            settings.lobby_properties.push_back(key);
        }
        service.on_message(id, 0, encoded(request::CreateRoom{room.name, settings, {}}));
    }
    int minutes = 2;
    for (auto _ : state) {
        minutes = minutes % 9 + 2;
        const auto writer = static_cast<server::SessionId>(minutes * 97 % kRooms + 1);
        service.on_message(writer, 0,
                           encoded(request::SetRoomProps{{{"currentRoomTime", minutes}}}));
        service.tick();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["rooms"] = static_cast<double>(service.stats().rooms);
    log::silence(false);
}
BENCHMARK(BM_ServiceTick)->Arg(0)->Arg(1)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
