#pragma once
// The client alone, without a service: connecting always works, the lobby lists no rooms, a
// created room holds only the local player as master, and joining any other room fails. Remote
// calls to All run here at once; calls to Others have nobody to reach. Networked objects are
// plain local objects of the world, and the server clock is a local monotonic clock.
//
// Answers and notifications wait for the next service(), as they would from a real service.
// The world must outlive the client.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/signal.hpp"
#include "platform/net/net_client.hpp"

namespace manja {
class World;
}

namespace manja::net {

class OfflineNetClient final : public NetClient {
  public:
    // Monotonic seconds from any origin.
    using Clock = std::function<double()>;
    // Where the server clock starts. A service's clock is far from zero; code that treats
    // time 0 as "long ago" keeps working.
    static constexpr double kClockStart = 100000.0;
    // The offline room's only actor.
    static constexpr int kLocalActor = 1;

    explicit OfflineNetClient(World& world, Clock clock = {});
    ~OfflineNetClient() override;

    ClientState state() const override { return state_; }
    const Player& local_player() const override;
    const Room* room() const override { return room_ ? &*room_ : nullptr; }

    bool connect(std::string app_version, std::string nick_name) override;
    void disconnect() override;
    void set_nick_name(std::string nick_name) override;
    bool join_lobby() override;
    bool leave_lobby() override;

    bool create_room(std::string name, RoomOptions options) override;
    bool join_room(std::string name) override;
    bool join_random_room() override;
    bool leave_room() override;

    bool set_local_player_properties(const PropertySet& changes) override;
    bool set_player_properties(PlayerRef player, const PropertySet& changes) override;
    bool set_room_properties(const PropertySet& changes) override;
    bool set_room_open(bool open) override;
    bool set_room_visible(bool visible) override;

    GameObject* instantiate(std::string_view template_name, Vec3 position, Quat rotation) override;
    bool destroy(GameObject& object) override;
    bool destroy_all() override;
    void send_rpc(int view_id, std::string_view name, RpcTarget target,
                  std::span<const NetValue> params) override;

    double server_time() const override;
    int server_timestamp() const override;

    void set_automatically_sync_scene(bool on) override { auto_sync_scene_ = on; }
    bool automatically_sync_scene() const override { return auto_sync_scene_; }
    void load_level(const std::string& scene) override;
    void set_message_queue_running(bool running) override { queue_running_ = running; }
    bool message_queue_running() const override { return queue_running_; }
    void service() override;

    const std::string& app_version() const { return app_version_; }

  private:
    struct Pending {
        std::uint64_t seq;
        std::function<void()> deliver;
    };

    void post(std::function<void()> deliver);
    bool can_enter_room(std::string_view request) const;
    Player& local_record();
    void notify_player_change(const Player& player, PropertySet changed);
    // Leaves the room on this client: its networked objects go, the local player's record
    // returns to the client.
    void drop_room();
    void destroy_network_objects();
    int assign_views(GameObject& object, int owner);
    int allocate_view_id(int owner);

    World& world_;
    Clock clock_;
    double clock_origin_ = 0;
    ClientState state_ = ClientState::Disconnected;
    std::string app_version_;
    Player local_;  // the local player while outside a room
    std::optional<Room> room_;
    std::deque<Pending> queue_;
    std::uint64_t next_seq_ = 0;
    bool queue_running_ = true;
    std::optional<std::string> held_for_scene_;  // a load_level that holds the queue
    bool auto_sync_scene_ = false;
    int next_view_serial_ = 0;
    SubscriptionId scene_subscription_ = 0;
};

}  // namespace manja::net
