#pragma once
// A world with every platform service the scenes look up: the store, the wall clock, the
// device, the screen capture, the input with its joystick, the UI events, sound and its clips,
// the advertising service, physics and the offline multiplayer client. The window, the driver,
// the tests and the benchmarks all get their world here, so a new service is added once and
// every program and fixture has it.
//
// Systems take part in the frames in this order: input, UI events (after the input, so they see
// each frame's touches), a virtual clock, sound, adverts, physics.

#include <memory>

#include "app/assembly/backends.hpp"

namespace manja {
class World;
class Input;
class PhysicsWorld;
namespace ui {
class EventSystem;
}
namespace audio {
class AudioSystem;
class ClipLibrary;
}  // namespace audio
namespace ads {
class AdService;
}
namespace net {
class NetClient;
class OfflineNetClient;
}  // namespace net
}  // namespace manja

namespace manja::assembly {

class AssembledWorld {
  public:
    ~AssembledWorld();
    AssembledWorld(const AssembledWorld&) = delete;
    AssembledWorld& operator=(const AssembledWorld&) = delete;

    World& world() { return *world_; }
    Input& input() { return *input_; }
    ui::EventSystem& events() { return *events_; }
    audio::AudioSystem& audio() { return *audio_; }
    audio::ClipLibrary& clips() { return *clips_; }
    ads::AdService& ads() { return *ads_; }
    PhysicsWorld& physics() { return *physics_; }
    // Serves until an online client is put in its place, and again when that one goes.
    net::OfflineNetClient& offline_net() { return *offline_net_; }
    // The multiplayer client the world uses now.
    net::NetClient& net();
    // Puts `client` in the offline client's place (it takes over the world's networked views);
    // null puts the offline client back.
    void use_net(net::NetClient* client);

  private:
    friend std::unique_ptr<AssembledWorld> assemble_world(Backends backends);
    explicit AssembledWorld(Backends backends);

    std::unique_ptr<Input> input_;
    std::unique_ptr<ui::EventSystem> events_;
    std::unique_ptr<audio::AudioSystem> audio_;
    std::shared_ptr<audio::ClipLibrary> clips_;
    std::unique_ptr<ads::AdService> ads_;
    std::unique_ptr<World> world_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<net::OfflineNetClient> offline_net_;
};

// Throws std::invalid_argument, naming it, when a backend is missing.
std::unique_ptr<AssembledWorld> assemble_world(Backends backends);

}  // namespace manja::assembly
