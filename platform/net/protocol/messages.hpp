#pragma once
// Every message of the protocol as a plain struct. Each lists its fields once, in wire order,
// through `fields`; the codec walks that list both ways. Its kind and its place in the
// variant come from message_kinds.hpp. The sender of a request is never a
// field: the server knows whose connection a message came in on and names it in the events.

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/net/net_client.hpp"
#include "platform/net/net_value.hpp"
#include "platform/net/property_set.hpp"
#include "platform/net/protocol/wire_constants.hpp"
#include "platform/net/room.hpp"
#include "platform/net/rpc_target.hpp"

namespace manja::net::protocol {

// Properties in a declared order (the lobby's view of a room).
using OrderedProperties = std::vector<std::pair<std::string, NetValue>>;

// Parts of messages --------------------------------------------------------------------------

struct PlayerRecord {
    int actor = 0;
    std::string nick_name;
    PropertySet properties;
    static auto fields(auto& s) { return std::tie(s.actor, s.nick_name, s.properties); }
};

struct RoomSettings {
    std::uint8_t max_players = 0;
    bool is_visible = true;
    bool is_open = true;
    bool cleanup_on_leave = true;
    PropertySet custom_properties;
    std::vector<std::string> lobby_properties;
    static auto fields(auto& s) {
        return std::tie(s.max_players, s.is_visible, s.is_open, s.cleanup_on_leave,
                        s.custom_properties, s.lobby_properties);
    }
};

struct RoomSnapshot {
    std::string name;
    RoomSettings settings;  // is_open, is_visible and custom_properties as they are now
    int master_actor = 0;
    std::string level;  // the scene the master client last loaded through the service
    std::vector<PlayerRecord> players;
    static auto fields(auto& s) {
        return std::tie(s.name, s.settings, s.master_actor, s.level, s.players);
    }
};

struct RoomListEntry {
    std::string name;
    int player_count = 0;
    std::uint8_t max_players = 0;
    bool is_open = true;
    bool is_visible = true;
    bool removed = false;
    OrderedProperties properties;
    static auto fields(auto& s) {
        return std::tie(s.name, s.player_count, s.max_players, s.is_open, s.is_visible, s.removed,
                        s.properties);
    }
};

struct ObjectState {
    int view_id = 0;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    static auto fields(auto& s) { return std::tie(s.view_id, s.position, s.rotation); }
};

// Client to server -------------------------------------------------------------------------

namespace request {

struct Hello {
    std::uint32_t protocol_version = kProtocolVersion;
    std::string app_id;
    std::string app_version;
    std::string nick_name;
    static auto fields(auto& s) {
        return std::tie(s.protocol_version, s.app_id, s.app_version, s.nick_name);
    }
};

struct Ping {
    std::uint64_t client_time_us = 0;
    static auto fields(auto& s) { return std::tie(s.client_time_us); }
};

struct SetNickName {
    std::string nick_name;
    static auto fields(auto& s) { return std::tie(s.nick_name); }
};

struct JoinLobby {
    static auto fields(auto&) { return std::tie(); }
};

struct LeaveLobby {
    static auto fields(auto&) { return std::tie(); }
};

// The local player's properties travel with every way into a room.
struct CreateRoom {
    std::string name;
    RoomSettings settings;
    PropertySet player_properties;
    static auto fields(auto& s) { return std::tie(s.name, s.settings, s.player_properties); }
};

struct JoinRoom {
    std::string name;
    PropertySet player_properties;
    static auto fields(auto& s) { return std::tie(s.name, s.player_properties); }
};

struct JoinRandom {
    PropertySet player_properties;
    static auto fields(auto& s) { return std::tie(s.player_properties); }
};

struct LeaveRoom {
    static auto fields(auto&) { return std::tie(); }
};

struct SetPlayerProps {
    int actor = 0;
    PropertySet properties;
    static auto fields(auto& s) { return std::tie(s.actor, s.properties); }
};

struct SetRoomProps {
    PropertySet properties;
    static auto fields(auto& s) { return std::tie(s.properties); }
};

// Each flag: -1 leaves it as it is, 0 or 1 sets it.
struct SetRoomFlags {
    int open = -1;
    int visible = -1;
    static auto fields(auto& s) { return std::tie(s.open, s.visible); }
};

struct Rpc {
    int view_id = 0;
    std::string name;
    RpcTarget target = RpcTarget::Others;
    std::vector<NetValue> params;
    static auto fields(auto& s) { return std::tie(s.view_id, s.name, s.target, s.params); }
};

struct Instantiate {
    std::string template_name;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    std::vector<int> view_ids;  // the root object's first, then its children's in order
    static auto fields(auto& s) {
        return std::tie(s.template_name, s.position, s.rotation, s.view_ids);
    }
};

struct Destroy {
    int view_id = 0;  // the root view of the object
    static auto fields(auto& s) { return std::tie(s.view_id); }
};

struct DestroyAll {
    static auto fields(auto&) { return std::tie(); }
};

struct LoadLevel {
    std::string scene;
    static auto fields(auto& s) { return std::tie(s.scene); }
};

struct ObjectStates {
    std::vector<ObjectState> states;
    static auto fields(auto& s) { return std::tie(s.states); }
};

}  // namespace request

// Server to client -------------------------------------------------------------------------

namespace event {

struct Welcome {
    std::string session_token;
    std::uint64_t server_time_us = 0;
    // Limits the client checks before it sends, so the game hears of a breach at once.
    std::uint32_t max_message_bytes = 0;
    std::uint32_t max_params = 0;
    std::uint32_t max_properties = 0;
    static auto fields(auto& s) {
        return std::tie(s.session_token, s.server_time_us, s.max_message_bytes, s.max_params,
                        s.max_properties);
    }
};

struct Refused {
    RefuseReason reason = RefuseReason::BadHello;
    std::string message;
    static auto fields(auto& s) { return std::tie(s.reason, s.message); }
};

struct Pong {
    std::uint64_t client_time_us = 0;
    std::uint64_t server_time_us = 0;
    static auto fields(auto& s) { return std::tie(s.client_time_us, s.server_time_us); }
};

// A request broke a rule of the service (a limit, a right); the connection goes on.
struct Error {
    ErrorCode code = ErrorCode::ServerError;
    std::string message;
    static auto fields(auto& s) { return std::tie(s.code, s.message); }
};

struct LobbyJoined {
    static auto fields(auto&) { return std::tie(); }
};

struct LobbyLeft {
    static auto fields(auto&) { return std::tie(); }
};

struct RoomList {
    std::vector<RoomListEntry> rooms;
    static auto fields(auto& s) { return std::tie(s.rooms); }
};

struct RoomJoined {
    bool created = false;
    int local_actor = 0;
    RoomSnapshot room;
    static auto fields(auto& s) { return std::tie(s.created, s.local_actor, s.room); }
};

struct OpFailed {
    RoomOp op = RoomOp::Join;
    ErrorCode code = ErrorCode::ServerError;
    std::string message;
    static auto fields(auto& s) { return std::tie(s.op, s.code, s.message); }
};

struct LeftRoom {
    static auto fields(auto&) { return std::tie(); }
};

struct PlayerEntered {
    PlayerRecord player;
    static auto fields(auto& s) { return std::tie(s.player); }
};

struct PlayerLeft {
    int actor = 0;
    static auto fields(auto& s) { return std::tie(s.actor); }
};

struct MasterSwitched {
    int actor = 0;
    static auto fields(auto& s) { return std::tie(s.actor); }
};

struct PlayerPropsChanged {
    int sender = 0;
    int actor = 0;
    PropertySet changed;
    static auto fields(auto& s) { return std::tie(s.sender, s.actor, s.changed); }
};

struct RoomPropsChanged {
    int sender = 0;
    PropertySet changed;
    static auto fields(auto& s) { return std::tie(s.sender, s.changed); }
};

struct RoomFlagsChanged {
    bool is_open = true;
    bool is_visible = true;
    static auto fields(auto& s) { return std::tie(s.is_open, s.is_visible); }
};

struct Rpc {
    int sender = 0;
    int view_id = 0;
    std::string name;
    std::vector<NetValue> params;
    static auto fields(auto& s) { return std::tie(s.sender, s.view_id, s.name, s.params); }
};

struct Instantiated {
    int owner = 0;
    std::string template_name;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    std::vector<int> view_ids;
    static auto fields(auto& s) {
        return std::tie(s.owner, s.template_name, s.position, s.rotation, s.view_ids);
    }
};

struct Destroyed {
    int view_id = 0;
    static auto fields(auto& s) { return std::tie(s.view_id); }
};

struct DestroyedAll {
    static auto fields(auto&) { return std::tie(); }
};

struct LoadLevel {
    std::string scene;
    static auto fields(auto& s) { return std::tie(s.scene); }
};

struct ObjectStates {
    int sender = 0;
    std::uint64_t server_time_us = 0;
    std::vector<ObjectState> states;
    static auto fields(auto& s) { return std::tie(s.sender, s.server_time_us, s.states); }
};

// The room a join named is held by another server of the cluster: the client connects
// there and asks again, for `room` by name whatever `op` it first made. Sent only to
// clients of protocol version 2 or later.
struct Redirect {
    RoomOp op = RoomOp::Join;
    std::string room;
    std::string host;
    std::uint32_t port = 0;
    static auto fields(auto& s) { return std::tie(s.op, s.room, s.host, s.port); }
};

}  // namespace event

// The variants and each message's kind, from the lists of message_kinds.hpp ----------------

namespace detail {
template <class First, class... Rest>
struct VariantOfRest {
    using type = std::variant<Rest...>;
};
}  // namespace detail

#define MANJA_PROTOCOL_REQUEST(name, number) , request::name
#define MANJA_PROTOCOL_EVENT(name, number) , event::name
using ClientMessage =
    detail::VariantOfRest<void MANJA_CLIENT_MESSAGES(MANJA_PROTOCOL_REQUEST)>::type;
using ServerMessage = detail::VariantOfRest<void MANJA_SERVER_MESSAGES(MANJA_PROTOCOL_EVENT)>::type;
#undef MANJA_PROTOCOL_REQUEST
#undef MANJA_PROTOCOL_EVENT

// The kind a message travels under: kind_of<request::Ping> is ClientKind::Ping.
template <class Message>
struct KindOf;
#define MANJA_PROTOCOL_REQUEST_KIND(name, number)             \
    template <>                                               \
    struct KindOf<request::name> {                            \
        static constexpr ClientKind value = ClientKind::name; \
    };
#define MANJA_PROTOCOL_EVENT_KIND(name, number)               \
    template <>                                               \
    struct KindOf<event::name> {                              \
        static constexpr ServerKind value = ServerKind::name; \
    };
MANJA_CLIENT_MESSAGES(MANJA_PROTOCOL_REQUEST_KIND)
MANJA_SERVER_MESSAGES(MANJA_PROTOCOL_EVENT_KIND)
#undef MANJA_PROTOCOL_REQUEST_KIND
#undef MANJA_PROTOCOL_EVENT_KIND
template <class Message>
inline constexpr auto kind_of = KindOf<Message>::value;

}  // namespace manja::net::protocol
