/*
 * Parses a colour by its first character: '#' commits the text to the hex form, and anything else
 * is looked up in a table of names. Both routes end in rgba8(), so results are 0..1 components,
 * and text that fits neither form, empty text included, gives nothing.
 */
#include "platform/ui/color.hpp"

#include <array>
#include <cctype>
#include <utility>

namespace manja::ui {
namespace {

struct Named {
    std::string_view name;
    Vec4 color;
};

// The names rich text understands, with the values players know from it.
constexpr std::array<Named, 23> kNames{{
    {"aqua", rgba8(0, 255, 255)},        {"black", rgba8(0, 0, 0)},
    {"blue", rgba8(0, 0, 255)},          {"brown", rgba8(165, 42, 42)},
    {"cyan", rgba8(0, 255, 255)},        {"darkblue", rgba8(0, 0, 160)},
    {"fuchsia", rgba8(255, 0, 255)},     {"green", rgba8(0, 128, 0)},
    {"grey", rgba8(128, 128, 128)},      {"gray", rgba8(128, 128, 128)},
    {"lightblue", rgba8(173, 216, 230)}, {"lime", rgba8(0, 255, 0)},
    {"magenta", rgba8(255, 0, 255)},     {"maroon", rgba8(128, 0, 0)},
    {"navy", rgba8(0, 0, 128)},          {"olive", rgba8(128, 128, 0)},
    {"orange", rgba8(255, 165, 0)},      {"purple", rgba8(128, 0, 128)},
    {"red", rgba8(255, 0, 0)},           {"silver", rgba8(192, 192, 192)},
    {"teal", rgba8(0, 128, 128)},        {"white", rgba8(255, 255, 255)},
    {"yellow", rgba8(255, 255, 0)},
}};

// Gives 0..15, or -1 for a character that is not a hex digit, which the caller must check before
// combining digits.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only a is lowered, so b must already be lower case, as the names in the table are: "Red" matches
// "red".
bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast matters because std::tolower is undefined for negative values, which a plain
        // char can hold for non-ASCII bytes.
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<Vec4> parse_color(std::string_view text) {
    if (!text.empty() && text[0] == '#') {
        const std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts opaque and is overwritten only by the eight-digit form.
        std::array<int, 4> c{0, 0, 0, 255};
        for (std::size_t i = 0; i < hex.size() / 2; ++i) {
            const int hi = hex_digit(hex[2 * i]);
            const int lo = hex_digit(hex[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // Each pair of digits makes one component: "#FF8000" gives 255, 128 and 0, with alpha
            // left at 255.
            c[i] = hi * 16 + lo;
        }
        return rgba8(c[0], c[1], c[2], c[3]);
    }
    for (const Named& n : kNames) {
        if (same_ignoring_case(text, n.name)) return n.color;
    }
    return std::nullopt;
}

}  // namespace manja::ui
