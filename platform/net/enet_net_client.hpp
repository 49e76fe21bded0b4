#pragma once
// The client of manja-server. The connection runs on a thread of its own (EnetLink); every
// answer and notification is delivered from service() on the main thread, in the order the
// server sent them, and only while the message queue runs. Network-created objects are built
// from the world's templates with the views' ids and owner set before they wake up; the owner
// streams their position and rotation and the others blend between the samples.
//
// The world must outlive the client.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/signal.hpp"
#include "platform/net/client_core.hpp"
#include "platform/net/enet_link.hpp"
#include "platform/net/join_redirect.hpp"
#include "platform/net/protocol/codec.hpp"
#include "platform/net/rpc_args.hpp"
#include "platform/net/service_address.hpp"
#include "platform/net/state_interpolator.hpp"

namespace manja::net {

struct EnetClientSettings {
    ServiceAddress address{"127.0.0.1", protocol::kDefaultPort};
    std::string app_id{protocol::kDefaultAppId};
    double send_rate = 15;             // object-state messages a second
    double interpolation_delay = 0.1;  // seconds remote objects are shown in the past
};

class EnetNetClient final : public ClientCore {
  public:
    EnetNetClient(World& world, EnetClientSettings settings);
    ~EnetNetClient() override;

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

    // Beyond the interface ------------------------------------------------------------------
    const EnetClientSettings& settings() const { return settings_; }
    // Where to connect next time (takes effect at the next connect).
    void set_address(ServiceAddress address) { settings_.address = std::move(address); }
    // Object-state messages a second, 1 to 60.
    void set_send_rate(double per_second);
    // Issued by the server on connecting; empty before.
    const std::string& session_token() const { return token_; }
    // The service's words on the last refusal, error or failure, for the player or the log.
    const std::string& last_error() const { return last_error_; }
    int round_trip_ms() const { return link_.round_trip_ms(); }
    // A request broke a rule of the service (a limit, a right) or could not be sent; the
    // connection and the room go on.
    Signal<ErrorCode, const std::string&> service_error;
    // Every remote call that arrives from another player, whether or not a view is here to
    // run it (for tools and logs).
    Signal<const RpcArgs&> rpc_received;

  private:
    struct Local {
        std::function<void()> deliver;
    };
    using Pending = std::variant<LinkEvent, Local>;

    struct NetObjectRecord {
        int owner = 0;
        std::vector<int> view_ids;
        Pose last_sent;
        double last_sent_time = -1e9;
        bool settling = false;  // moved at the last send
    };

    void post(std::function<void()> deliver);
    void dispatch(LinkEvent& event);
    void on_down(const LinkEvent& event);
    void fail_locally(ErrorCode code, std::string message);

    void handle(protocol::event::Welcome& e);
    void handle(protocol::event::Refused& e);
    void handle(protocol::event::Pong& e);
    void handle(protocol::event::Error& e);
    void handle(protocol::event::LobbyJoined& e);
    void handle(protocol::event::LobbyLeft& e);
    void handle(protocol::event::RoomList& e);
    void handle(protocol::event::RoomJoined& e);
    void handle(protocol::event::OpFailed& e);
    void handle(protocol::event::LeftRoom& e);
    void handle(protocol::event::PlayerEntered& e);
    void handle(protocol::event::PlayerLeft& e);
    void handle(protocol::event::MasterSwitched& e);
    void handle(protocol::event::PlayerPropsChanged& e);
    void handle(protocol::event::RoomPropsChanged& e);
    void handle(protocol::event::RoomFlagsChanged& e);
    void handle(protocol::event::Rpc& e);
    void handle(protocol::event::Instantiated& e);
    void handle(protocol::event::Destroyed& e);
    void handle(protocol::event::DestroyedAll& e);
    void handle(protocol::event::LoadLevel& e);
    void handle(protocol::event::ObjectStates& e);
    void handle(protocol::event::Redirect& e);
    // A join the server sent elsewhere ends: the signal of the request the game made.
    void fail_join(protocol::RoomOp op, ErrorCode code, const std::string& message);
    protocol::Bytes hello() const;

    template <class Request>
    bool send(const Request& request, std::uint8_t channel = protocol::kReliableChannel);
    bool properties_fit(const PropertySet& changes, std::string_view what);
    bool view_id_taken(int id) const override;
    void drop_room() override;
    void destroy_network_objects() override;
    void destroy_view_object(int view_id);
    void stream_states();
    void apply_remote_states();

    EnetClientSettings settings_;
    EnetLink link_;
    ClientState before_joining_ = ClientState::ConnectedToMaster;
    std::string token_;
    std::string last_error_;
    bool refused_ = false;
    PropertySet joining_changes_;           // local writes made while a join was on its way
    std::optional<JoinRedirect> redirect_;  // a join followed to another server
    ServiceAddress current_address_;        // where the link is (the settings' until sent on)
    std::deque<Pending> queue_;
    std::vector<LinkEvent> arrived_;

    // Limits the server announced.
    std::size_t max_message_bytes_ = 16 * 1024;
    std::size_t max_params_ = 16;
    std::size_t max_properties_ = 32;

    std::map<int, NetObjectRecord> objects_;  // by root view id
    StateInterpolator remote_;
    double last_state_send_ = -1e9;
    protocol::request::ObjectStates states_;  // reused
    protocol::Bytes out_;                     // reused
};

}  // namespace manja::net
