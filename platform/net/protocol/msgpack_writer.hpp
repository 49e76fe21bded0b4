#pragma once
// MessagePack out, appended to a byte vector: msgpack-c's packer for everything but floats,
// which it packs as integers when their value is whole (that would change their type on the
// wire), so they are written here as float32 always.

#include <msgpack.hpp>

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace manja::net::protocol {

struct ByteSink {
    std::vector<std::uint8_t>& out;
    void write(const char* data, std::size_t size) {
        out.insert(out.end(), reinterpret_cast<const std::uint8_t*>(data),
                   reinterpret_cast<const std::uint8_t*>(data) + size);
    }
};

struct MsgpackWriter {
    explicit MsgpackWriter(std::vector<std::uint8_t>& out) : sink{out}, pk(sink) {}
    void float32(float f) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        const std::uint8_t b[5] = {
            0xca, static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16),
            static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)};
        sink.out.insert(sink.out.end(), b, b + sizeof b);
    }
    // Bytes that already are MessagePack values, as they are.
    void raw(std::span<const std::uint8_t> bytes) {
        sink.out.insert(sink.out.end(), bytes.begin(), bytes.end());
    }
    ByteSink sink;
    msgpack::packer<ByteSink> pk;
};

}  // namespace manja::net::protocol
