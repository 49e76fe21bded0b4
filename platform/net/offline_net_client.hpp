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
#include <string>

#include "platform/net/client_core.hpp"

namespace manja::net {

class OfflineNetClient final : public ClientCore {
  public:
    // Monotonic seconds from any origin.
    using Clock = std::function<double()>;
    // Where the server clock starts. A service's clock is far from zero; code that treats
    // time 0 as "long ago" keeps working.
    static constexpr double kClockStart = 100000.0;
    // The offline room's only actor.
    static constexpr int kLocalActor = 1;

    explicit OfflineNetClient(World& world, Clock clock = {});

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

    void load_level(const std::string& scene) override;
    void service() override;

  private:
    struct Pending {
        std::uint64_t seq;
        std::function<void()> deliver;
    };

    void post(std::function<void()> deliver);
    void notify_player_change(const Player& player, PropertySet changed);

    Clock clock_;
    double clock_origin_ = 0;
    std::deque<Pending> queue_;
    std::uint64_t next_seq_ = 0;
};

}  // namespace manja::net
