// The server's decoder of what clients send: any bytes, from anyone.

#include "tests/fuzz/fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    manja::fuzz::check_round_trip({data, size}, [](std::span<const std::uint8_t> b) {
        return manja::net::protocol::decode_client(b);
    });
    return 0;
}
