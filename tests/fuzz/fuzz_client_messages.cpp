// The server's decoder of what clients send: any bytes, from anyone. The relay's in-place
// readers of calls and object states must agree with it on every input.

#include <string>
#include <vector>

#include "platform/net/protocol/relay_reader.hpp"
#include "tests/fuzz/fuzz_check.hpp"

namespace {

using namespace manja::net::protocol;

// The event as a receiver decodes it, encoded again so that wider valid forms compare equal.
Bytes as_received(const Bytes& event) {
    const auto m = decode_server(event);
    if (!m) manja::fuzz::fail("a relayed event does not decode");
    return encoded(*m);
}

void check_relay_readers(std::span<const std::uint8_t> bytes) {
    const auto kind = client_kind(bytes);
    if (kind != ClientKind::Rpc && kind != ClientKind::ObjectStates) return;
    std::string decoder_says;
    std::string reader_says;
    const auto message = decode_client(bytes, &decoder_says);
    Bytes relayed;
    Bytes expected;
    if (kind == ClientKind::Rpc) {
        const auto call = read_rpc(bytes, &reader_says);
        if (bool(call) != bool(message)) manja::fuzz::fail("the call reader and decoder differ");
        if (!call) {
            if (reader_says != decoder_says) manja::fuzz::fail("the call reader's reason differs");
            return;
        }
        encode_rpc_event(7, *call, relayed);
        const auto& m = std::get<request::Rpc>(*message);
        encode(event::Rpc{7, m.view_id, m.name, m.params}, expected);
    } else {
        std::vector<StateView> states;
        const bool ok = read_object_states(bytes, states, &reader_says);
        if (ok != bool(message)) manja::fuzz::fail("the state reader and decoder differ");
        if (!ok) {
            if (reader_says != decoder_says) manja::fuzz::fail("the state reader's reason differs");
            return;
        }
        encode_states_event(7, 99, states, relayed);
        encode(event::ObjectStates{7, 99, std::get<request::ObjectStates>(*message).states},
               expected);
    }
    if (as_received(relayed) != expected) manja::fuzz::fail("a relayed event differs");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    manja::fuzz::check_round_trip({data, size}, [](std::span<const std::uint8_t> b) {
        return manja::net::protocol::decode_client(b);
    });
    check_relay_readers({data, size});
    return 0;
}
