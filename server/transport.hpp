#pragma once
// What the service needs of the network: send bytes to one or many connections on a
// channel, know how much still waits for a connection, and close a connection once what
// was sent to it has gone.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/net/protocol/wire_constants.hpp"

namespace manja::server {

using SessionId = std::uint32_t;

class Transport {
  public:
    virtual ~Transport() = default;
    virtual void send(SessionId to, std::uint8_t channel, std::span<const std::uint8_t> bytes) = 0;
    // One copy of the bytes for all receivers.
    virtual void send_many(std::span<const SessionId> to, std::uint8_t channel,
                           std::span<const std::uint8_t> bytes) = 0;
    virtual void close(SessionId session, net::protocol::DisconnectCode code) = 0;
    // Bytes sent to the session that have not yet been acknowledged; an estimate from above.
    virtual std::size_t queued_bytes(SessionId session) = 0;
    // The same for every session together.
    virtual std::size_t queued_total() const = 0;
};

}  // namespace manja::server
