#pragma once
// The game's services around one world, as the play benchmarks run it headless: the store, a
// recording device, the input layer, physics and the offline multiplayer client. Each benchmark
// derives from it, fills the store and loads its scene.

#include <memory>

#include "platform/core/world.hpp"
#include "platform/device/recording_device.hpp"
#include "platform/input/input.hpp"
#include "platform/net/offline_net_client.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefs/pref_store.hpp"

namespace manja::bench {

struct PlayWorld {
    PlayWorld() {
        Services& s = world.services();
        s.provide<prefs::PrefStore>(&prefs);
        s.provide<device::Device>(&device);
        input.attach(world);
        physics = std::make_unique<PhysicsWorld>(world);
        net = std::make_unique<net::OfflineNetClient>(world);
        s.provide<net::NetClient>(net.get());
    }
    ~PlayWorld() {
        input.detach(world);
        net.reset();
        physics.reset();
    }
    PlayWorld(const PlayWorld&) = delete;
    PlayWorld& operator=(const PlayWorld&) = delete;

    prefs::PrefStore prefs;
    device::RecordingDevice device;
    Input input;
    World world;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<net::OfflineNetClient> net;
};

}  // namespace manja::bench
