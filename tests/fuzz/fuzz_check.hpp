#pragma once
// What the fuzz targets share: the libFuzzer entry point's signature, and a failure that
// stops the run loudly, so libFuzzer (or the corpus replay) keeps the input that caused it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "platform/net/protocol/codec.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace manja::fuzz {

[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// A message the decoder accepts encodes to bytes it accepts again, and those encode to the
// same bytes: no field is lost or changed on the way through.
template <class Decode>
void check_round_trip(std::span<const std::uint8_t> bytes, Decode decode) {
    const auto message = decode(bytes);
    if (!message) return;
    net::protocol::Bytes once;
    net::protocol::encode(*message, once);
    const auto again = decode(std::span<const std::uint8_t>(once));
    if (!again) fail("a decoded message does not decode again once encoded");
    net::protocol::Bytes twice;
    net::protocol::encode(*again, twice);
    if (once != twice) fail("a decoded message encodes differently the second time");
}

}  // namespace manja::fuzz
