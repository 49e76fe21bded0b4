/*
 * Decodes, encodes and steps through UTF-8. Counting and stepping both go through decode_utf8(),
 * so they agree on where code points begin, also in malformed text, where a bad byte counts as one
 * code point.
 */
#include "platform/ui/utf8.hpp"

namespace manja::ui {
namespace {

bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

char32_t decode_utf8(std::string_view s, std::size_t& pos) {
    const auto c0 = static_cast<unsigned char>(s[pos]);
    if (c0 < 0x80) {
        ++pos;
        return c0;
    }
    int extra = 0;
    char32_t cp = 0;
    // The smallest value that needs this many bytes. The pair C0 80 decodes to 0, below 0x80, and
    // is refused as overlong.
    char32_t min = 0;
    if ((c0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = c0 & 0x1F;
        min = 0x80;
    } else if ((c0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = c0 & 0x0F;
        min = 0x800;
    } else if ((c0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = c0 & 0x07;
        min = 0x10000;
    } else {
        ++pos;
        return kReplacementChar;
    }
    // pos + extra is the index of the sequence's last byte, so it must lie inside the string
    // before the loop reads it.
    if (pos + static_cast<std::size_t>(extra) >= s.size()) {
        ++pos;
        return kReplacementChar;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto c = static_cast<unsigned char>(s[pos + static_cast<std::size_t>(i)]);
        // Moves past the lead byte only, so a good character right after a cut-off sequence is
        // still decoded.
        if (!continuation(c)) {
            ++pos;
            return kReplacementChar;
        }
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not text.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacementChar;
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return cp;
}

void append_utf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::size_t utf8_length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < s.size(); ++n) decode_utf8(s, pos);
    return n;
}

std::size_t utf8_next(std::string_view s, std::size_t pos) {
    if (pos >= s.size()) return s.size();
    decode_utf8(s, pos);
    return pos;
}

std::size_t utf8_prev(std::string_view s, std::size_t pos) {
    if (pos > s.size()) pos = s.size();
    if (pos == 0) return 0;
    // Step back over continuation bytes to a lead byte, then check it decodes to `pos`; a
    // stray continuation byte is a code point of its own.
    std::size_t start = pos - 1;
    for (int i = 0; i < 3 && start > 0 && continuation(static_cast<unsigned char>(s[start])); ++i) {
        --start;
    }
    // For C3 A9 and pos 2, start is 0 and decoding ends at 2, so 0 is returned. For "a" followed
    // by a stray 80, decoding from 0 ends at 1, so the answer is 1.
    std::size_t end = start;
    decode_utf8(s, end);
    return end == pos ? start : pos - 1;
}

}  // namespace manja::ui
