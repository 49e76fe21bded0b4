#pragma once
// The two requests the server relays all match long, read in place: a remote call and a batch
// of object states. Each is checked exactly as decode_client() checks it (the same rules, the
// same refusals) but nothing is copied out: the relayed event is written from the views, with
// the call's parameters and each state's bytes copied as they came. So relaying costs no heap
// allocation once the output buffer has grown.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/protocol/codec.hpp"
#include "platform/net/protocol/messages.hpp"

namespace manja::net::protocol {

// The kind of a client message, read from its first bytes; nullopt when they do not start
// like a message of a known kind. Says nothing of the rest.
std::optional<ClientKind> client_kind(std::span<const std::uint8_t> bytes);

struct RpcView {
    int view_id = 0;
    std::string_view name;
    RpcTarget target = RpcTarget::Others;
    std::uint32_t param_count = 0;
    std::span<const std::uint8_t> params;  // the parameters' values, after the array's header
    std::size_t longest_text = 0;          // bytes of the longest text parameter
};

// Empty with `error` set when the bytes are not a valid request::Rpc.
std::optional<RpcView> read_rpc(std::span<const std::uint8_t> bytes, std::string* error);
// event::Rpc{sender, call.view_id, call.name, call's parameters}, into `out`.
void encode_rpc_event(int sender, const RpcView& call, Bytes& out);

// One entry of a batch of object states, with the bytes it came in.
struct StateView {
    ObjectState state;
    std::span<const std::uint8_t> bytes;
};

// Empty with `error` set when the bytes are not a valid request::ObjectStates; else the
// entries, into `states` (its capacity kept).
bool read_object_states(std::span<const std::uint8_t> bytes, std::vector<StateView>& states,
                        std::string* error);
// event::ObjectStates{sender, server_time_us, states}, into `out`.
void encode_states_event(int sender, std::uint64_t server_time_us,
                         std::span<const StateView> states, Bytes& out);

}  // namespace manja::net::protocol
