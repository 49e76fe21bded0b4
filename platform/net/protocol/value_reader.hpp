#pragma once
// The wire forms of the protocol's scalar values and of a NetValue, read strictly: a 32-bit
// int within 32 bits, a float finite and within float range, text valid UTF-8, a player
// reference as its extension of 4 bytes. The codec and the relay's in-place readers share
// these, so both refuse exactly the same bytes.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/net/net_value.hpp"
#include "platform/net/protocol/msgpack_reader.hpp"

namespace manja::net::protocol {

// MessagePack extension type of a player reference: the actor number, 4 bytes big-endian.
inline constexpr std::int8_t kPlayerExt = 1;

inline bool read_int(MsgpackReader& r, int& v) {
    std::int64_t x = 0;
    if (!r.signed_int(x)) return false;
    if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max()) return false;
    v = static_cast<int>(x);
    return true;
}

inline bool read_float(MsgpackReader& r, float& v) {
    double d = 0;
    if (!r.real(d) || !std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        return false;
    }
    v = static_cast<float>(d);
    return true;
}

// One NetValue, handed to `take` as an int, a float, a std::string_view into the reader's
// bytes, a bool or a PlayerRef; false when the bytes hold none of them.
template <class Take>
bool read_net_value(MsgpackReader& r, Take&& take) {
    if (r.next_is_int()) {
        int i = 0;
        if (!read_int(r, i)) return false;
        take(i);
    } else if (r.next_is_real()) {
        float f = 0;
        if (!read_float(r, f)) return false;
        take(f);
    } else if (r.next_is_text()) {
        std::string_view s;
        if (!r.text_view(s)) return false;
        take(s);
    } else if (r.next_is_bool()) {
        bool b = false;
        if (!r.boolean(b)) return false;
        take(b);
    } else if (r.next_is_ext()) {
        std::uint8_t body[4];
        if (!r.ext(kPlayerExt, body, sizeof body)) return false;
        const std::uint32_t a = (std::uint32_t{body[0]} << 24) | (std::uint32_t{body[1]} << 16) |
                                (std::uint32_t{body[2]} << 8) | body[3];
        take(PlayerRef{static_cast<int>(a)});
    } else {
        return false;
    }
    return true;
}

}  // namespace manja::net::protocol
