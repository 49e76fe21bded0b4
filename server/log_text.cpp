/*
 * Filters text byte by byte in two ways that share the same tests for control characters:
 * clean_name() drops them, while log_escaped() keeps them visible as escapes and log_quoted()
 * wraps its result in quotes. Other bytes pass through unchanged, so multi-byte characters stay
 * whole.
 */
#include "server/log_text.hpp"

namespace manja::server {

namespace {

bool c0_or_del(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

// U+0080..U+009F, encoded as 0xC2 0x80..0x9F.
bool c1_at(std::string_view s, std::size_t i) {
    // The length test comes before the second byte is read, so a 0xC2 that ends the text is no
    // match and is kept.
    return static_cast<unsigned char>(s[i]) == 0xc2 && i + 1 < s.size() &&
           static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
           static_cast<unsigned char>(s[i + 1]) <= 0x9f;
}

}  // namespace

std::string clean_name(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (c0_or_del(static_cast<unsigned char>(name[i]))) continue;
        if (c1_at(name, i)) {
            // Together with the loop's own step this skips both bytes; dropping just the first
            // would leave a stray continuation byte.
            ++i;
            continue;
        }
        out += name[i];
    }
    return out;
}

std::string log_quoted(std::string_view text) {
    return "\"" + log_escaped(text) + "\"";
}

std::string log_escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    auto hex = [&](unsigned char c) {
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The continue in each case moves the outer loop on, so newline, return and tab get their
        // short escapes and never reach the hex branch below.
        switch (c) {
            case '"':
                out += "\\\"";
                continue;
            case '\\':
                out += "\\\\";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\r':
                out += "\\r";
                continue;
            case '\t':
                out += "\\t";
                continue;
            default:
                break;
        }
        if (c0_or_del(c)) {
            hex(c);
        } else if (c1_at(text, i)) {
            // The lead byte 0xC2 is left out and the index moves to the second byte, so C2 9B
            // comes out as \x9b.
            hex(static_cast<unsigned char>(text[++i]));  // U+0080 shown as \x80
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace manja::server
