#pragma once
// Messages to bytes and back. Every message is a MessagePack array: its kind, then its fields
// in the order its struct lists them. Decoding is strict: the kind must be one of the
// direction's, the array exactly as long as the struct, every field of its type and in range
// (enumerations known, 32-bit numbers within 32 bits, floats finite, text valid UTF-8, no key
// twice in a map). Anything else is refused whole with a short reason; nothing is allocated
// beyond what the bytes really hold.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/net/protocol/messages.hpp"

namespace manja::net::protocol {

using Bytes = std::vector<std::uint8_t>;

// Replaces the contents of `out`; its capacity is kept for the next message.
template <class Message>
void encode(const Message& message, Bytes& out);
void encode(const ClientMessage& message, Bytes& out);
void encode(const ServerMessage& message, Bytes& out);

template <class Message>
Bytes encoded(const Message& message) {
    Bytes out;
    encode(message, out);
    return out;
}

// Empty with `error` set (when given) when the bytes are not a valid message of that side.
std::optional<ClientMessage> decode_client(std::span<const std::uint8_t> bytes,
                                           std::string* error = nullptr);
std::optional<ServerMessage> decode_server(std::span<const std::uint8_t> bytes,
                                           std::string* error = nullptr);

// The kind's name, for log lines.
std::string_view kind_name(ClientKind kind);
std::string_view kind_name(ServerKind kind);

}  // namespace manja::net::protocol
