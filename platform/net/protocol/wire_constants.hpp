#pragma once
// What client and server agree on before any message: the protocol's version, the two ENet
// channels, defaults of the service address and identity, and the numbers of the message kinds.

#include <cstdint>
#include <string_view>

namespace manja::net::protocol {

// Raised whenever a message's layout changes; a peer of another version is refused at once.
inline constexpr std::uint32_t kProtocolVersion = 1;

// Operations, remote calls and events go reliably and in order; object state goes on its own
// unreliable sequenced channel, so a late sample is dropped rather than waited for.
inline constexpr std::uint8_t kReliableChannel = 0;
inline constexpr std::uint8_t kStateChannel = 1;
inline constexpr std::size_t kChannelCount = 2;

inline constexpr std::uint16_t kDefaultPort = 7350;

// View ids: below this, the scene's own views; a network-created object's views are its
// owner's actor number × this + 1..this-1.
inline constexpr int kViewIdsPerActor = 1000;
// The game's identity towards the service, and the version text it connects with.
inline constexpr std::string_view kDefaultAppId = "manja";
inline constexpr std::string_view kGameVersion = "0.1.0";

// Client to server. Kinds of the two directions never overlap, so a client that sends an
// event of the server's is told apart from one that sends a known request.
enum class ClientKind : std::uint8_t {
    Hello = 1,
    Ping = 2,
    SetNickName = 3,
    JoinLobby = 4,
    LeaveLobby = 5,
    CreateRoom = 6,
    JoinRoom = 7,
    JoinRandom = 8,
    LeaveRoom = 9,
    SetPlayerProps = 10,
    SetRoomProps = 11,
    SetRoomFlags = 12,
    Rpc = 13,
    Instantiate = 14,
    Destroy = 15,
    DestroyAll = 16,
    LoadLevel = 17,
    ObjectStates = 18,
};

// Server to client.
enum class ServerKind : std::uint8_t {
    Welcome = 64,
    Refused = 65,
    Pong = 66,
    Error = 67,
    LobbyJoined = 68,
    LobbyLeft = 69,
    RoomList = 70,
    RoomJoined = 71,
    OpFailed = 72,
    LeftRoom = 73,
    PlayerEntered = 74,
    PlayerLeft = 75,
    MasterSwitched = 76,
    PlayerPropsChanged = 77,
    RoomPropsChanged = 78,
    RoomFlagsChanged = 79,
    Rpc = 80,
    Instantiated = 81,
    Destroyed = 82,
    DestroyedAll = 83,
    LoadLevel = 84,
    ObjectStates = 85,
};

// Why the server turned a connection away.
enum class RefuseReason : std::uint8_t {
    ProtocolVersion = 1,
    AppId = 2,
    AppVersion = 3,
    BadHello = 4,
    ServerFull = 5,
    ShuttingDown = 6,
    TooManyErrors = 7,
    TooManyFromAddress = 8,  // the address holds its limit of connections
    CoolingDown = 9,         // the address was sent away a moment ago
};
inline constexpr RefuseReason kLastRefuseReason = RefuseReason::CoolingDown;
std::string_view refuse_reason_name(RefuseReason reason);

// The request an OpFailed answers.
enum class RoomOp : std::uint8_t { Create = 1, Join = 2, JoinRandom = 3 };

// The data word of an ENet disconnect sent by the server.
enum class DisconnectCode : std::uint32_t {
    None = 0,
    Refused = 1,  // a Refused message went first
    Shutdown = 2,
    Kicked = 3,  // a Refused message with the reason went first
    // The client fell too far behind what was sent to it; what waited was dropped, so no
    // message could say why.
    Overloaded = 4,
};

}  // namespace manja::net::protocol
