#pragma once
// What every client of the service keeps the same way, whatever carries its messages: the
// request state, the local player and the room, the checks a request must pass before it is
// made, the hold on the queue while a scene loads, and the ids of network-created views.
//
// The world must outlive the client.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/signal.hpp"
#include "platform/net/net_client.hpp"

namespace manja {
class World;
}

namespace manja::net {

class ClientCore : public NetClient {
  public:
    ~ClientCore() override;

    ClientState state() const override { return state_; }
    const Player& local_player() const override;
    const Room* room() const override { return room_ ? &*room_ : nullptr; }

    int server_timestamp() const override;

    void set_automatically_sync_scene(bool on) override { auto_sync_scene_ = on; }
    bool automatically_sync_scene() const override { return auto_sync_scene_; }
    void set_message_queue_running(bool running) override { queue_running_ = running; }
    bool message_queue_running() const override { return queue_running_; }

    const std::string& app_version() const { return app_version_; }

  protected:
    explicit ClientCore(World& world);

    Player& local_record();

    // Request checks: each says why a request cannot be made now, and the caller refuses it.
    // Takes the nick name and, when disconnected, the app version, and starts connecting.
    bool begin_connect(std::string app_version, std::string nick_name);
    bool can_enter_room(std::string_view request) const;
    // The player of the room whose properties may be written, or null.
    Player* player_to_write(PlayerRef player);
    // The room whose properties may be written, or null.
    Room* room_to_write();
    bool can_instantiate(std::string_view template_name) const;
    bool can_send_rpc(std::string_view name) const;
    bool can_destroy_all() const;
    // The view of an object that may be network-destroyed, or null.
    NetworkView* view_to_destroy(GameObject& object) const;
    bool scene_exists(const std::string& scene) const;

    // Runs a call sent to All or AllBuffered on this client, as its sender.
    void run_rpc_here(int view_id, std::string_view name, RpcTarget target,
                      std::span<const NetValue> params);

    // Gives the object's views, depth first, the ids in `ids` from `*next` on, or fresh ones of
    // `owner` when `ids` is null; returns the ids given.
    std::vector<int> assign_views(GameObject& object, int owner, const std::vector<int>* ids,
                                  std::size_t* next);
    int allocate_view_id(int owner);
    // An id a fresh view may not take.
    virtual bool view_id_taken(int id) const;

    // Leaves the room on this client: its networked objects go, the local player's record
    // returns to the client.
    virtual void drop_room();
    virtual void destroy_network_objects();

    // Loads the scene, holding the queue until it is in: nothing meant for the new scene may
    // reach the old one.
    void load_scene_held(const std::string& scene);

    World& world_;
    ClientState state_ = ClientState::Disconnected;
    std::string app_version_;
    Player local_;  // the local player while outside a room
    std::optional<Room> room_;
    bool queue_running_ = true;
    std::optional<std::string> held_for_scene_;  // a scene load that holds the queue
    bool auto_sync_scene_ = false;
    int next_view_serial_ = 0;

  private:
    SubscriptionId scene_subscription_ = 0;
};

}  // namespace manja::net
