// The client's decoder of what a server sends: a client may be pointed at any server.

#include "tests/fuzz/fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    manja::fuzz::check_round_trip({data, size}, [](std::span<const std::uint8_t> b) {
        return manja::net::protocol::decode_server(b);
    });
    return 0;
}
