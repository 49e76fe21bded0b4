#pragma once
// What client and server agree on before any message: the protocol's version, the two ENet
// channels, defaults of the service address and identity, and the enums of message_kinds.hpp.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "platform/net/protocol/message_kinds.hpp"

namespace manja::net::protocol {

// Raised whenever a message's layout changes or a kind is added; a peer of another version
// is refused at once. Version 2 added Redirect: a server still serves version 1 clients and
// never sends them a kind they do not know.
inline constexpr std::uint32_t kProtocolVersion = 2;
inline constexpr std::uint32_t kOldestProtocolVersion = 1;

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

enum class ClientKind : std::uint8_t { MANJA_CLIENT_MESSAGES(MANJA_PROTOCOL_ENUMERATOR) };
enum class ServerKind : std::uint8_t { MANJA_SERVER_MESSAGES(MANJA_PROTOCOL_ENUMERATOR) };
enum class RefuseReason : std::uint8_t { MANJA_REFUSE_REASONS(MANJA_PROTOCOL_ENUMERATOR) };
enum class RoomOp : std::uint8_t { MANJA_ROOM_OPS(MANJA_PROTOCOL_ENUMERATOR) };

// A request's number is below every event's, so the two directions never share one.
#define MANJA_PROTOCOL_NUMBER(name, number) number,
inline constexpr int kRequestNumbers[] = {MANJA_CLIENT_MESSAGES(MANJA_PROTOCOL_NUMBER)};
inline constexpr int kEventNumbers[] = {MANJA_SERVER_MESSAGES(MANJA_PROTOCOL_NUMBER)};
#undef MANJA_PROTOCOL_NUMBER
static_assert(*std::max_element(std::begin(kRequestNumbers), std::end(kRequestNumbers)) <
              *std::min_element(std::begin(kEventNumbers), std::end(kEventNumbers)));

// Every reason, in the list's order.
#define MANJA_PROTOCOL_REASON(name, number) RefuseReason::name,
inline constexpr RefuseReason kRefuseReasons[] = {MANJA_REFUSE_REASONS(MANJA_PROTOCOL_REASON)};
#undef MANJA_PROTOCOL_REASON
inline constexpr RefuseReason kLastRefuseReason = std::end(kRefuseReasons)[-1];
std::string_view refuse_reason_name(RefuseReason reason);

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
