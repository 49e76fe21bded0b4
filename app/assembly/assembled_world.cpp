/*
 * Builds a world with its services and takes it apart again. assemble_world checks the sound
 * backend, then the constructor makes the systems, registers what the scenes look up and attaches
 * the systems in frame order. The destructor undoes this before the world goes. use_net swaps the
 * multiplayer client while the world runs.
 */
#include "app/assembly/assembled_world.hpp"

#include <map>
#include <mutex>
#include <stdexcept>

#include "platform/ads/ad_service.hpp"
#include "platform/audio/audio_backend.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/input/input.hpp"
#include "platform/net/offline_net_client.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/screen_capture.hpp"
#include "platform/ui/event_system.hpp"

namespace manja::assembly {
namespace {

// Clips take a while to synthesize and a seed always gives the same samples, so the worlds of
// one process share them: a test suite or a driver restarted in-process makes them once.
std::shared_ptr<audio::ClipLibrary> shared_clips(std::uint64_t seed) {
    static std::mutex mutex;
    static std::map<std::uint64_t, std::shared_ptr<audio::ClipLibrary>> libraries;
    // Held over both the lookup and the making, so two threads asking for one seed get the same
    // library. The map keeps its own reference, so a library outlives the worlds that use it.
    const std::lock_guard lock(mutex);
    auto& library = libraries[seed];
    if (!library) library = std::make_shared<audio::ClipLibrary>(seed);
    return library;
}

}  // namespace

std::unique_ptr<AssembledWorld> assemble_world(Backends backends) {
    if (!backends.audio) {
        throw std::invalid_argument(
            "assemble_world: no sound backend (audio::open_audio_backend gives the null one)");
    }
    // The constructor is private and std::make_unique could not call it; this friend can.
    return std::unique_ptr<AssembledWorld>(new AssembledWorld(std::move(backends)));
}

AssembledWorld::AssembledWorld(Backends b)
    : input_(std::make_unique<Input>()),
      events_(std::make_unique<ui::EventSystem>()),
      audio_(std::make_unique<audio::AudioSystem>(std::move(b.audio))),
      clips_(shared_clips(b.sound_seed)),
      ads_(std::make_unique<ads::AdService>()),
      world_(std::make_unique<World>()) {
    World& w = *world_;
    if (b.seed) w.random().seed(*b.seed);
    Services& s = w.services();
    // b ends with the constructor, but its store, clock and device refer to the caller's objects,
    // so these addresses stay good.
    s.provide<prefs::PrefStore>(&b.store);
    s.provide<WallClock>(&b.clock);
    s.provide<device::Device>(&b.device);
    s.provide<render::ScreenCapture>(b.capture);
    input_->attach(w);
    events_->attach(w);
    // Order matters here: a ticking clock joins after the events and before the sound.
    if (auto* ticking = dynamic_cast<System*>(&b.clock)) w.add_system(*ticking);
    audio_->attach(w);
    s.provide<audio::ClipLibrary>(clips_.get());
    s.provide<ads::AdService>(ads_.get());
    ads_->attach(w);
    physics_ = std::make_unique<PhysicsWorld>(w);
    offline_net_ = std::make_unique<net::OfflineNetClient>(w);
    // Registered as the base type, which is what net and use_net look up.
    s.provide<net::NetClient>(offline_net_.get());
}

AssembledWorld::~AssembledWorld() {
    // Each service lets go of the world's objects as it goes; the world goes before the systems
    // it held.
    World& w = *world_;
    input_->detach(w);
    events_->detach(w);
    audio_->detach(w);
    ads_->detach(w);
    // These two were built on the world, so they go before it.
    offline_net_.reset();
    physics_.reset();
    world_.reset();
}

net::NetClient& AssembledWorld::net() {
    return world_->services().get<net::NetClient>();
}

// The client is not owned: the caller must swap it out before destroying it, since the next swap
// still takes the views from it.
void AssembledWorld::use_net(net::NetClient* client) {
    net::NetClient& next = client ? *client : *offline_net_;
    net::NetClient* now = world_->services().find<net::NetClient>();
    if (now == &next) return;
    // The views move first, so the client the scenes find next already has them.
    if (now) next.take_views(*now);
    world_->services().provide<net::NetClient>(&next);
}

}  // namespace manja::assembly
