#pragma once
// The one list of the protocol's message kinds and refusal reasons: each entry gives the name
// (of the struct in messages.hpp, the enumerator and the log name) and its number on the wire.
// The enums, the message variants, the kind of each struct and the names all expand from here,
// so a new message is a struct and a line below. Numbers are the wire's: never reuse one.

// Client to server. Kinds of the two directions never overlap, so a client that sends an
// event of the server's is told apart from one that sends a known request.
#define MANJA_CLIENT_MESSAGES(X) \
    X(Hello, 1)                  \
    X(Ping, 2)                   \
    X(SetNickName, 3)            \
    X(JoinLobby, 4)              \
    X(LeaveLobby, 5)             \
    X(CreateRoom, 6)             \
    X(JoinRoom, 7)               \
    X(JoinRandom, 8)             \
    X(LeaveRoom, 9)              \
    X(SetPlayerProps, 10)        \
    X(SetRoomProps, 11)          \
    X(SetRoomFlags, 12)          \
    X(Rpc, 13)                   \
    X(Instantiate, 14)           \
    X(Destroy, 15)               \
    X(DestroyAll, 16)            \
    X(LoadLevel, 17)             \
    X(ObjectStates, 18)

// Server to client.
#define MANJA_SERVER_MESSAGES(X) \
    X(Welcome, 64)               \
    X(Refused, 65)               \
    X(Pong, 66)                  \
    X(Error, 67)                 \
    X(LobbyJoined, 68)           \
    X(LobbyLeft, 69)             \
    X(RoomList, 70)              \
    X(RoomJoined, 71)            \
    X(OpFailed, 72)              \
    X(LeftRoom, 73)              \
    X(PlayerEntered, 74)         \
    X(PlayerLeft, 75)            \
    X(MasterSwitched, 76)        \
    X(PlayerPropsChanged, 77)    \
    X(RoomPropsChanged, 78)      \
    X(RoomFlagsChanged, 79)      \
    X(Rpc, 80)                   \
    X(Instantiated, 81)          \
    X(Destroyed, 82)             \
    X(DestroyedAll, 83)          \
    X(LoadLevel, 84)             \
    X(ObjectStates, 85)          \
    X(Redirect, 86)

// Why the server turned a connection away. TooManyFromAddress: the address holds its limit of
// connections; CoolingDown: the address was sent away a moment ago.
#define MANJA_REFUSE_REASONS(X) \
    X(ProtocolVersion, 1)       \
    X(AppId, 2)                 \
    X(AppVersion, 3)            \
    X(BadHello, 4)              \
    X(ServerFull, 5)            \
    X(ShuttingDown, 6)          \
    X(TooManyErrors, 7)         \
    X(TooManyFromAddress, 8)    \
    X(CoolingDown, 9)

// The request an OpFailed answers.
#define MANJA_ROOM_OPS(X) \
    X(Create, 1)          \
    X(Join, 2)            \
    X(JoinRandom, 3)

// An enumerator of one of the lists above.
#define MANJA_PROTOCOL_ENUMERATOR(name, number) name = number,
