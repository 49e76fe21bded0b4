// Per-frame cost of the home screen as the window runs it: the real "HomeScreen" scene with its
// drifting kites, birds, turning sky and menus, stepped and turned into its UI draw list.
// Run: cmake --build build --target bench_home && build/bench/bench_home

#include <benchmark/benchmark.h>

#include <memory>

#include "frontend/counter.hpp"
#include "frontend/home_screen.hpp"
#include "platform/ads/ad_service.hpp"
#include "platform/core/log.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/input/input.hpp"
#include "platform/net/offline_net_client.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/ui/build_draw_list.hpp"
#include "platform/ui/event_system.hpp"
#include "scenes/scene_list.hpp"
#include "state/pref_keys.hpp"
#include "state/sound_manager.hpp"

namespace manja {
namespace {

struct HomeWorld {
    prefs::PrefStore prefs;
    device::RecordingDevice device;
    VirtualClock clock{to_ticks(DateTime{2024, 1, 2, 10}), 0};
    ads::AdService ads;
    Input input;
    ui::EventSystem events;
    World world;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<net::OfflineNetClient> net;

    HomeWorld() {
        log::silence(true);
        Services& s = world.services();
        s.provide<prefs::PrefStore>(&prefs);
        s.provide<device::Device>(&device);
        s.provide<WallClock>(&clock);
        s.provide<ads::AdService>(&ads);
        ads.attach(world);
        input.attach(world);
        events.attach(world);
        physics = std::make_unique<PhysicsWorld>(world);
        net = std::make_unique<net::OfflineNetClient>(world);
        s.provide<net::NetClient>(net.get());
        scenes::register_scenes(world);
        pref::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW.set(prefs, 100);
        world.scenes().load("HomeScreen");
        for (int i = 0; i < 120; ++i) world.step_frame(1.0 / 60);
    }
    ~HomeWorld() {
        for (const auto& o : world.objects()) world.destroy(*o);
        world.step_frame(1.0 / 60);
        ads.detach(world);
        events.detach(world);
        input.detach(world);
        net.reset();
        physics.reset();
        frontend::Counter::instance = nullptr;
        state::Sound_Manager::instance = nullptr;
    }
};

// One frame of the home canvas: the scene's updates and the menus' draw list.
void BM_HomeFrame(benchmark::State& state) {
    HomeWorld h;
    ui::DrawList list;
    for (auto _ : state) {
        h.world.step_frame(1.0 / 60);
        ui::build_draw_list(h.world, 1920, 1080, list);
        benchmark::DoNotOptimize(list.quads.data());
    }
}
BENCHMARK(BM_HomeFrame);

}  // namespace
}  // namespace manja

BENCHMARK_MAIN();
