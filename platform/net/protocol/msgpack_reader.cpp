/*
 * Walks a borrowed byte span from front to back and turns MessagePack values into C++ ones,
 * refusing whatever does not fit. The next_is_ tests look at the marker byte through peek without
 * moving, so a caller can choose which typed read to make. The typed reads match the marker, step
 * over it and fetch the payload through be and take, which share the position pos_. Once failed_
 * is set, peek yields nothing and take refuses, so later reads fail too and a caller may check
 * once after several.
 */
#include "platform/net/protocol/msgpack_reader.hpp"

#include <cstring>

namespace manja::net::protocol {

std::optional<std::uint8_t> MsgpackReader::peek() const {
    if (failed_ || pos_ >= data_.size()) return std::nullopt;
    return data_[pos_];
}

// Hands out a pointer into the span, not a copy. Comparing n with what remains, rather than adding
// it to pos_, keeps a huge length from wrapping round.
bool MsgpackReader::take(std::size_t n, const std::uint8_t*& out) {
    if (failed_ || n > remaining()) return fail();
    out = data_.data() + pos_;
    pos_ += n;
    return true;
}

// Reads n bytes, most significant first, whatever the host's byte order: 01 02 gives (1 << 8) | 2
// = 258. A 64-bit result holds at most n = 8.
bool MsgpackReader::be(std::size_t n, std::uint64_t& out) {
    const std::uint8_t* p = nullptr;
    if (!take(n, p)) return false;
    out = 0;
    for (std::size_t i = 0; i < n; ++i) out = (out << 8) | p[i];
    return true;
}

// Reads a length in one of three forms: inside the marker, or in 2 or 4 bytes after it. For arrays
// 0x93 gives 3, and dc 00 10 gives 16. `count` is written only on success.
bool MsgpackReader::count_header(std::uint8_t fix_lo, std::uint8_t fix_hi, std::uint8_t b16,
                                 std::uint8_t b32, std::size_t min_item_bytes,
                                 std::uint32_t& count) {
    const auto first = peek();
    if (!first) return fail();
    std::uint64_t n = 0;
    if (*first >= fix_lo && *first <= fix_hi) {
        ++pos_;
        n = *first - fix_lo;
    } else if (*first == b16) {
        ++pos_;
        if (!be(2, n)) return false;
    } else if (*first == b32) {
        ++pos_;
        if (!be(4, n)) return false;
    } else {
        return fail();
    }
    // Every element takes at least one byte: a count the rest cannot hold is a lie.
    if (n * min_item_bytes > remaining()) return fail();
    count = static_cast<std::uint32_t>(n);
    return true;
}

bool MsgpackReader::array_header(std::uint32_t& count) {
    return count_header(0x90, 0x9f, 0xdc, 0xdd, 1, count);
}

bool MsgpackReader::map_header(std::uint32_t& count) {
    // An entry is a key and a value of at least one byte each, hence 2: a marker of 0x82 needs 4
    // more bytes behind it.
    return count_header(0x80, 0x8f, 0xde, 0xdf, 2, count);
}

// Accepts every integer width, signed or unsigned, as long as the value fits int64; the sender
// need not have used the shortest form.
bool MsgpackReader::signed_int(std::int64_t& value) {
    const auto first = peek();
    if (!first) return fail();
    const std::uint8_t b = *first;
    if (b <= 0x7f) {
        ++pos_;
        value = b;
        return true;
    }
    if (b >= 0xe0) {
        ++pos_;
        // The marker is itself the value in two's complement: 0xff is -1, 0xe0 is -32.
        value = static_cast<std::int8_t>(b);
        return true;
    }
    std::uint64_t raw = 0;
    switch (b) {
        case 0xcc:
        case 0xcd:
        case 0xce:
        case 0xcf: {
            ++pos_;
            // The marker's offset gives the width: 0xcc to 0xcf read 1, 2, 4 or 8 bytes.
            if (!be(std::size_t{1} << (b - 0xcc), raw)) return false;
            if (raw > static_cast<std::uint64_t>(INT64_MAX)) return fail();
            value = static_cast<std::int64_t>(raw);
            return true;
        }
        case 0xd0:
            ++pos_;
            if (!be(1, raw)) return false;
            value = static_cast<std::int8_t>(raw);
            return true;
        case 0xd1:
            ++pos_;
            if (!be(2, raw)) return false;
            // Narrowing first restores the sign: ff fe arrives as 65534 and becomes -2. Widened
            // directly it would stay 65534.
            value = static_cast<std::int16_t>(raw);
            return true;
        case 0xd2:
            ++pos_;
            if (!be(4, raw)) return false;
            value = static_cast<std::int32_t>(raw);
            return true;
        case 0xd3:
            ++pos_;
            if (!be(8, raw)) return false;
            value = static_cast<std::int64_t>(raw);
            return true;
        default:
            return fail();
    }
}

bool MsgpackReader::unsigned_int(std::uint64_t& value) {
    std::int64_t v = 0;
    const auto first = peek();
    // The 8-byte unsigned form is read here because signed_int refuses values above INT64_MAX.
    if (first && *first == 0xcf) {
        ++pos_;
        return be(8, value);
    }
    if (!signed_int(v)) return false;
    if (v < 0) return fail();
    value = static_cast<std::uint64_t>(v);
    return true;
}

bool MsgpackReader::boolean(bool& value) {
    const auto first = peek();
    if (!first || (*first != 0xc2 && *first != 0xc3)) return fail();
    ++pos_;
    value = *first == 0xc3;
    return true;
}

// Takes only the two float forms; an integer marker fails. Any bit pattern is accepted, NaN and
// infinity included.
bool MsgpackReader::real(double& value) {
    const auto first = peek();
    if (!first) return fail();
    std::uint64_t raw = 0;
    if (*first == 0xca) {
        ++pos_;
        if (!be(4, raw)) return false;
        // Cut to 32 bits before the copy, so memcpy takes the value's own four bytes on any byte
        // order.
        const auto bits = static_cast<std::uint32_t>(raw);
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        value = f;
        return true;
    }
    if (*first == 0xcb) {
        ++pos_;
        if (!be(8, raw)) return false;
        std::memcpy(&value, &raw, sizeof value);
        return true;
    }
    return fail();
}

bool MsgpackReader::text(std::string& value) {
    std::string_view view;
    if (!text_view(view)) return false;
    value.assign(view);
    return true;
}

// The view points into the reader's input, so it lasts only as long as those bytes; text makes a
// copy. `value` is set only after the UTF-8 check.
bool MsgpackReader::text_view(std::string_view& value) {
    const auto first = peek();
    if (!first) return fail();
    std::uint64_t n = 0;
    const std::uint8_t b = *first;
    if (b >= 0xa0 && b <= 0xbf) {
        ++pos_;
        n = b - 0xa0;
    } else if (b >= 0xd9 && b <= 0xdb) {
        ++pos_;
        if (!be(std::size_t{1} << (b - 0xd9), n)) return false;
    } else {
        return fail();
    }
    const std::uint8_t* p = nullptr;
    if (n > remaining() || !take(static_cast<std::size_t>(n), p)) return fail();
    const std::span<const std::uint8_t> bytes(p, static_cast<std::size_t>(n));
    if (!valid_utf8(bytes)) return fail();
    value = std::string_view(reinterpret_cast<const char*>(p), bytes.size());
    return true;
}

// `body` must have room for `size` bytes. It is written only when both type and length match
// exactly.
bool MsgpackReader::ext(std::int8_t type, std::uint8_t* body, std::size_t size) {
    const auto first = peek();
    if (!first) return fail();
    std::uint64_t n = 0;
    const std::uint8_t b = *first;
    ++pos_;
    switch (b) {
        case 0xd4:
            n = 1;
            break;
        case 0xd5:
            n = 2;
            break;
        case 0xd6:
            n = 4;
            break;
        case 0xd7:
            n = 8;
            break;
        case 0xd8:
            n = 16;
            break;
        case 0xc7:
            if (!be(1, n)) return false;
            break;
        case 0xc8:
            if (!be(2, n)) return false;
            break;
        case 0xc9:
            if (!be(4, n)) return false;
            break;
        default:
            return fail();
    }
    std::uint64_t t = 0;
    if (!be(1, t)) return false;
    // The type byte is signed: 0xff on the wire matches -1.
    if (static_cast<std::int8_t>(t) != type || n != size) return fail();
    const std::uint8_t* p = nullptr;
    if (!take(size, p)) return false;
    std::memcpy(body, p, size);
    return true;
}

// True for any integer marker, yet the read can still fail on a short payload or one out of range.
bool MsgpackReader::next_is_int() const {
    const auto b = peek();
    return b &&
           (*b <= 0x7f || *b >= 0xe0 || (*b >= 0xcc && *b <= 0xcf) || (*b >= 0xd0 && *b <= 0xd3));
}

bool MsgpackReader::next_is_real() const {
    const auto b = peek();
    return b && (*b == 0xca || *b == 0xcb);
}

bool MsgpackReader::next_is_text() const {
    const auto b = peek();
    return b && ((*b >= 0xa0 && *b <= 0xbf) || (*b >= 0xd9 && *b <= 0xdb));
}

bool MsgpackReader::next_is_bool() const {
    const auto b = peek();
    return b && (*b == 0xc2 || *b == 0xc3);
}

bool MsgpackReader::next_is_ext() const {
    const auto b = peek();
    return b && ((*b >= 0xc7 && *b <= 0xc9) || (*b >= 0xd4 && *b <= 0xd8));
}

// Decodes each sequence to its code point, then checks the range: c3 a9 gives (3 << 6) | 0x29 =
// 0xe9 and passes, c0 80 gives 0, below the two-byte minimum 0x80, and is refused. Empty input is
// valid.
bool valid_utf8(std::span<const std::uint8_t> bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t b = bytes[i];
        std::size_t extra = 0;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xe0) == 0xc0) {
            extra = 1;
            cp = b & 0x1f;
        } else if ((b & 0xf0) == 0xe0) {
            extra = 2;
            cp = b & 0x0f;
        } else if ((b & 0xf8) == 0xf0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra, so that index must lie inside the span
        // before the loop reads it.
        if (i + extra >= bytes.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((bytes[i + k] & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (bytes[i + k] & 0x3f);
        }
        // Overlong forms, surrogates and values past the last code point.
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace manja::net::protocol
