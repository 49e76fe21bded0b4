// What an online match costs the link: two players in the match scene through a real server on
// loopback, both kites flying with a let-out or pull tap every half second and a jerk every
// quarter second each, at the pace of real time. Each client's datagrams pass a counting relay.
//
//   cmake --build build --target bench_online_match && build/bench/bench_online_match
//
// Reported per second of match: bytes a client sends and receives (ENet's headers and
// acknowledgements included), the messages the room's two clients send the server (the hosted
// service this replaces allowed 500 a room) and the messages the server relays to them.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "kite/flying_kite.hpp"
#include "match/player_spawner.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/input/input.hpp"
#include "platform/net/enet_net_client.hpp"
#include "platform/net/protocol/wire_constants.hpp"
#include "platform/net/service_address.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "rooms/room_event_hooks.hpp"
#include "rooms/room_properties.hpp"
#include "scenes/scene_list.hpp"
#include "server/embedded_server.hpp"
#include "tests/support/udp_proxy.hpp"

namespace {

using namespace manja;
using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

// One player's game: its world with the services a match needs, on its own link.
struct Player {
    Player(const std::string& nick, const std::string& server_address) {
        Services& s = world.services();
        s.provide<prefs::PrefStore>(&prefs);
        s.provide<device::Device>(&device);
        input.attach(world);
        physics = std::make_unique<PhysicsWorld>(world);
        net::EnetClientSettings settings;
        settings.address = *net::parse_service_address(server_address);
        client = std::make_unique<net::EnetNetClient>(world, settings);
        s.provide<net::NetClient>(client.get());
        hooks = std::make_unique<rooms::RoomEventHooks>(*client, prefs, world.scenes());
        scenes::register_scenes(world);
        prefs.set_int("FirstTime_Tutorial_Open", 100);
        prefs.set_int("ONLINE_MODE", 1);
        prefs.set_int("MODE_SELECT", 1);
        prefs.set_int("IND_PAK_MODE_SELECT", 1);
        client->set_automatically_sync_scene(true);
        client->connect(std::string(net::protocol::kGameVersion), nick);
    }
    ~Player() {
        client->disconnect();
        input.detach(world);
    }
    void frame() {
        client->service();
        world.step_frame(kFrame);
    }
    match::Player_Spawner* spawner() {
        return world.find_object_of_type<match::Player_Spawner>(true);
    }
    kite::FlyingKite* own_kite() {
        for (kite::FlyingKite* k : world.find_objects_of_type<kite::FlyingKite>()) {
            if (k->view && k->view->is_mine()) return k;
        }
        return nullptr;
    }

    prefs::PrefStore prefs;
    device::RecordingDevice device;
    Input input;
    World world;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<net::EnetNetClient> client;
    std::unique_ptr<rooms::RoomEventHooks> hooks;
};

// Runs both games a frame at a time at real pace until `done` or `seconds`.
template <class Done>
bool run(Player& a, Player& b, Done done, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    auto next = Clock::now();
    while (!done()) {
        if (Clock::now() > end) return false;
        next += std::chrono::microseconds(16667);
        a.frame();
        b.frame();
        std::this_thread::sleep_until(next);
    }
    return true;
}

void BM_OnlineMatchTraffic(benchmark::State& state) {
    if (!getenv("BENCH_LOG")) log::silence(true);
    std::string error;
    auto server = server::EmbeddedServer::start(error);
    if (!server) return state.SkipWithError(error.c_str());
    testing_support::UdpProxy link_a(server->port(), {});
    testing_support::UdpProxy link_b(server->port(), {});
    Player a("Asha", link_a.address());
    Player b("Bilal", link_b.address());
    if (!run(
            a, b, [&] { return a.client->connected() && b.client->connected(); }, 10)) {
        return state.SkipWithError("no connection");
    }
    a.client->create_room("Room 1001", rooms::game_room_options(2, true, 2, 500, {}));
    run(
        a, b, [&] { return a.client->in_room(); }, 10);
    b.client->join_room("Room 1001");
    run(
        a, b, [&] { return b.client->in_room(); }, 10);
    a.client->load_level("PlayArea_IND_Online");
    const bool playing = run(
        a, b,
        [&] {
            return a.spawner() && b.spawner() && a.spawner()->all_player.size() == 2 &&
                   b.spawner()->all_player.size() == 2 && a.own_kite() && b.own_kite();
        },
        20);
    if (!playing) return state.SkipWithError("the match did not start");
    // Past the start's burst of set-up messages.
    run(
        a, b, [] { return false; }, 2);

    std::uint64_t sent = 0, received = 0, messages = 0, relayed = 0;
    double seconds = 0;
    int frame = 0;
    for (auto _ : state) {
        const std::uint64_t up0 = link_a.bytes_to_server(), down0 = link_a.bytes_to_client();
        const std::uint64_t in0 = server->stats().messages_in;
        const std::uint64_t out0 = server->stats().messages_relayed;
        const auto t0 = Clock::now();
        // One second of play: each player taps every half second, one letting out and the
        // other pulling in, as players do through a match.
        run(
            a, b,
            [&] {
                if (++frame % 30 == 0) {
                    a.own_kite()->BT_TAP_Dhil();
                    b.own_kite()->BT_TAP_Khech();
                }
                // And a jerk to one side or the other every quarter second, so both kites
                // keep moving and their states keep streaming.
                if (frame % 15 == 0) {
                    for (Player* p : {&a, &b}) {
                        if (frame % 30 == 0) {
                            p->own_kite()->BT_LeftThumka();
                        } else {
                            p->own_kite()->BT_RightThumka();
                        }
                    }
                }
                return Clock::now() - t0 >= std::chrono::seconds(1);
            },
            2);
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        sent += link_a.bytes_to_server() - up0;
        received += link_a.bytes_to_client() - down0;
        messages += server->stats().messages_in - in0;
        relayed += server->stats().messages_relayed - out0;
    }
    state.counters["client_up_B/s"] = static_cast<double>(sent) / seconds;
    state.counters["client_down_B/s"] = static_cast<double>(received) / seconds;
    state.counters["room_msgs/s"] = static_cast<double>(messages) / seconds;
    state.counters["room_relayed/s"] = static_cast<double>(relayed) / seconds;
}
BENCHMARK(BM_OnlineMatchTraffic)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
