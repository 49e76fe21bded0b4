#pragma once
// The multiplayer service client as the game sees it: connection, lobby and room list, rooms,
// player and room properties, networked objects and remote calls, the server clock,
// synchronised scene loading and the hold on incoming messages.
//
// Requests return false when they cannot be made in the client's present state (nothing else
// follows); otherwise their outcome arrives later as one of the notifications below. Every
// notification is delivered from service(), which the app calls once per frame on the main
// thread, in the order the events happened. The client is found by the game in the world's
// services: world.services().provide<NetClient>(&client).

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/signal.hpp"
#include "platform/net/net_value.hpp"
#include "platform/net/player.hpp"
#include "platform/net/property_set.hpp"
#include "platform/net/room.hpp"
#include "platform/net/rpc_target.hpp"
#include "platform/net/view_registry.hpp"

namespace manja {
class GameObject;
}

namespace manja::net {

class NetworkView;

enum class ClientState {
    Disconnected,
    Connecting,
    ConnectedToMaster,  // connected, neither in the lobby nor in a room
    JoiningLobby,
    JoinedLobby,
    Joining,  // a create or join request is on its way
    Joined,
    Leaving,
};
std::string_view state_name(ClientState state);

// Why a create or join request failed. The numbers are stable: peers may carry them.
enum class ErrorCode : int {
    None = 0,
    NotConnected = 1,
    InvalidRequest = 2,  // a malformed request, such as an empty room name
    RoomNotFound = 10,
    NoRoomAvailable = 11,  // no open room for a random join
    RoomFull = 12,
    RoomClosed = 13,
    RoomNameTaken = 14,
    LimitExceeded = 15,  // a limit of the service (size, rate, count) was passed
    NotAllowed = 16,     // the request is not this player's to make
    ServerError = 20,
};
std::string_view error_name(ErrorCode code);

enum class DisconnectCause {
    ClientRequest,
    ConnectionLost,
    ConnectionRefused,
    Timeout,
};
std::string_view cause_name(DisconnectCause cause);

class NetClient {
  public:
    NetClient(const NetClient&) = delete;
    NetClient& operator=(const NetClient&) = delete;
    virtual ~NetClient();

    // State ---------------------------------------------------------------------------------
    virtual ClientState state() const = 0;
    // The local player; outside a room its actor number is 0 and it is not master.
    virtual const Player& local_player() const = 0;
    // The room the client is in, or null.
    virtual const Room* room() const = 0;

    // Connected to the service (to the master server, the lobby or a room).
    bool connected() const;
    bool in_lobby() const { return state() == ClientState::JoinedLobby; }
    bool in_room() const { return state() == ClientState::Joined && room() != nullptr; }
    bool is_master_client() const { return in_room() && local_player().is_master_client; }
    PlayerRef master_client() const;
    // A player of the current room, or null.
    const Player* find_player(PlayerRef player) const;

    // Connection and lobby ------------------------------------------------------------------
    // Answered by connected_to_master (or disconnected).
    virtual bool connect(std::string app_version, std::string nick_name) = 0;
    // Leaves any room at once; left_room (when in one) and disconnected follow.
    virtual void disconnect() = 0;
    virtual void set_nick_name(std::string nick_name) = 0;
    // Answered by joined_lobby and a first room_list_updated. False without a word when the
    // client is not on the master server (already in the lobby, in a room, not connected).
    virtual bool join_lobby() = 0;
    // Answered by left_lobby; the room list is no longer kept up to date.
    virtual bool leave_lobby() = 0;

    // Rooms ---------------------------------------------------------------------------------
    // Answered by created_room then joined_room, or create_room_failed.
    virtual bool create_room(std::string name, RoomOptions options) = 0;
    // Answered by joined_room or join_room_failed.
    virtual bool join_room(std::string name) = 0;
    // Answered by joined_room or join_random_failed.
    virtual bool join_random_room() = 0;
    // Answered by left_room; the client is then on the master server.
    virtual bool leave_room() = 0;

    // Properties ----------------------------------------------------------------------------
    // Writes apply to this client's copy at once; a notification naming the keys whose value
    // changed follows when in a room. The local player's properties may be written before
    // joining a room and go with it.
    virtual bool set_local_player_properties(const PropertySet& changes) = 0;
    // Any player of the room.
    virtual bool set_player_properties(PlayerRef player, const PropertySet& changes) = 0;
    virtual bool set_room_properties(const PropertySet& changes) = 0;
    virtual bool set_room_open(bool open) = 0;
    virtual bool set_room_visible(bool visible) = 0;

    // Networked objects ---------------------------------------------------------------------
    // Creates the world template on every client of the room; the object's views get fresh
    // ids owned by the local player before the object wakes up. Null when not in a room.
    virtual GameObject* instantiate(std::string_view template_name, Vec3 position,
                                    Quat rotation) = 0;
    // Destroys a networked object on every client.
    virtual bool destroy(GameObject& object) = 0;
    // Destroys every network-created object of the room (master client only).
    virtual bool destroy_all() = 0;
    // Sends a remote call through the view with `view_id`. Calls to All and AllBuffered run on
    // this client before this returns; the sender every receiver sees is the local player.
    virtual void send_rpc(int view_id, std::string_view name, RpcTarget target,
                          std::span<const NetValue> params) = 0;

    // Server clock --------------------------------------------------------------------------
    // Seconds on the clock the room shares.
    virtual double server_time() const = 0;
    // The same clock in the service's milliseconds form, which wraps around.
    virtual int server_timestamp() const = 0;

    // Scenes and dispatch -------------------------------------------------------------------
    // With the flag on, a scene the master client loads with load_level is loaded by every
    // client of the room.
    virtual void set_automatically_sync_scene(bool on) = 0;
    virtual bool automatically_sync_scene() const = 0;
    // Loads the scene; incoming messages are held until it is in.
    virtual void load_level(const std::string& scene) = 0;
    // While off, service() delivers nothing and incoming messages wait.
    virtual void set_message_queue_running(bool running) = 0;
    virtual bool message_queue_running() const = 0;
    virtual void service() = 0;

    // Views ---------------------------------------------------------------------------------
    // The enabled view answering `view_id`, or null.
    NetworkView* find_view(int view_id) const { return views_.find(view_id); }
    std::size_t view_count() const { return views_.size(); }
    // Moves every view registered with `other` to this client, for an app that changes the
    // client its world uses while views are alive.
    void take_views(NetClient& other);

    // Notifications -------------------------------------------------------------------------
    Signal<> connected_to_master;
    Signal<> joined_lobby;
    Signal<> left_lobby;
    // The rooms that changed since the last update (all of them on joining the lobby).
    Signal<const std::vector<RoomInfo>&> room_list_updated;
    Signal<> created_room;
    Signal<> joined_room;
    Signal<> left_room;
    Signal<ErrorCode, const std::string&> create_room_failed;
    Signal<ErrorCode, const std::string&> join_room_failed;
    Signal<ErrorCode, const std::string&> join_random_failed;
    Signal<const Player&> player_entered;
    Signal<const Player&> player_left;
    // The player as it is after the change, and the entries that changed.
    Signal<const Player&, const PropertySet&> player_properties_changed;
    Signal<const PropertySet&> room_properties_changed;
    Signal<const Player&> master_client_switched;
    Signal<DisconnectCause> disconnected;

  protected:
    NetClient() = default;
    const ViewRegistry& views() const { return views_; }

  private:
    friend class NetworkView;
    void attach_view(NetworkView& view);
    void detach_view(NetworkView& view);
    void rekey_view(NetworkView& view, int old_id);

    ViewRegistry views_;
};

}  // namespace manja::net
