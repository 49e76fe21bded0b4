// The room manager's hot paths: rebuilding the lobby's room list with 200 listed rooms (once per
// room-list update), and a frame of the waiting room while the wait for an opponent runs and
// the entries check their state. "allocs" is heap allocations per iteration once warmed up.
// Run: build the bench_rooms target and start it.

#include <benchmark/benchmark.h>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/net/offline_net_client.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "rooms/photon_manager.hpp"
#include "rooms/room_properties.hpp"
#include "scenes/home_screen/room_canvases.hpp"
#include "state/pref_keys.hpp"
#include "tests/support/count_allocations.hpp"
#include "tests/support/headless_world.hpp"

namespace manja {
namespace {

struct RoomsWorld {
    support::HeadlessWorld headless;
    prefs::PrefStore& store = headless.store;
    World& world = headless.world;
    net::OfflineNetClient& client = headless.game->offline_net();
    rooms::PhotonManager* manager = nullptr;

    RoomsWorld() {
        log::silence(true);
        scenes::register_room_entry_templates(world);
        world.build([&] {
            GameObject& canvas = world.create("Online_Can");
            canvas.add_component<ui::Canvas>();
            GameObject& content = world.create("RoomList_Content", &canvas.transform());
            content.add_component<ui::RectTransform>().place({0.5f, 1}, {1320, 0});
            GameObject& panel = world.create("PlayerList_Panel", &canvas.transform());
            panel.add_component<ui::RectTransform>().stretch();
            GameObject& wait = world.create("JoinTime_TXT", &canvas.transform());
            wait.add_component<ui::RectTransform>();
            auto& wait_text = wait.add_component<ui::Text>();
            GameObject& holder = world.create("PhotonManager");
            holder.set_active(false);
            manager = &holder.add_component<rooms::PhotonManager>();
            manager->RoomListContent = content.get_component<ui::RectTransform>();
            manager->PlayerListPanel = &panel.transform();
            manager->joinTimeShow = &wait_text;
            manager->Wait_Join_Demo_Player = &wait;
            holder.set_active(true);
        });
        world.step_frame(1.0 / 60);
    }
};

std::vector<net::RoomInfo> listed_rooms(int n) {
    std::vector<net::RoomInfo> rooms;
    for (int i = 0; i < n; ++i) {
        net::RoomOptions o = rooms::game_room_options(2, true, 2, 500, {});
        net::RoomInfo r;
        r.name = "Room " + std::to_string(1000 + i);
        r.player_count = i % 3 == 0 ? 2 : 1;  // every third room full
        r.max_players = 2;
        r.properties = o.custom_properties;
        rooms.push_back(std::move(r));
    }
    return rooms;
}

// One room-list update with 200 rooms: the old entries go, 200 (plus the offline ones) come.
void BM_RoomListRebuild200(benchmark::State& state) {
    RoomsWorld w;
    const auto rooms = listed_rooms(200);
    for (auto _ : state) {
        w.manager->ClearRoomListView();
        w.manager->UpdateCachedRoomList(rooms);
        w.manager->UpdateRoomListView();
        w.manager->createOfflineRandomRoomList();
        w.world.step_frame(1.0 / 60);  // the destroyed entries go at the end of the frame
    }
    state.counters["entries"] = static_cast<double>(w.manager->roomListEntries.size());
}
BENCHMARK(BM_RoomListRebuild200)->Unit(benchmark::kMicrosecond);

// A frame with 200 rooms listed and nothing changing: no allocation.
void BM_RoomListIdleFrame(benchmark::State& state) {
    RoomsWorld w;
    w.manager->UpdateCachedRoomList(listed_rooms(200));
    w.manager->UpdateRoomListView();
    for (int i = 0; i < 10; ++i) w.world.step_frame(1.0 / 60);
    const std::size_t before = heap::allocations();
    for (auto _ : state) w.world.step_frame(1.0 / 60);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(heap::allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RoomListIdleFrame)->Unit(benchmark::kMicrosecond);

// A frame of the waiting room, alone in a public room with the wait for an opponent running.
void BM_WaitingRoomFrame(benchmark::State& state) {
    RoomsWorld w;
    pref::MAIN_Player_NAME.set(w.store, "Asha");
    w.client.connect("0.1.0", "Asha");
    w.client.service();
    w.client.create_room("Room 4821", rooms::game_room_options(2, true, 2, 500, {}));
    w.client.service();
    for (int i = 0; i < 10; ++i) w.world.step_frame(1.0 / 60);
    w.manager->joinTimeValue = 1e9f;  // the wait never runs out here
    const std::size_t before = heap::allocations();
    for (auto _ : state) {
        w.client.service();
        w.world.step_frame(1.0 / 60);
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(heap::allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["entries"] = w.manager->playerListEntries
                                    ? static_cast<double>(w.manager->playerListEntries->size())
                                    : 0;
}
BENCHMARK(BM_WaitingRoomFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace manja

BENCHMARK_MAIN();
