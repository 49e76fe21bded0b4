/*
 * Converts between keys and their names through one table whose positions are the enum values:
 * parsing searches it, naming indexes it.
 */
#include "platform/input/key.hpp"

#include <array>

namespace manja {
namespace {

// Indexed by Key.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "up", "down", "left", "right", "escape", "space", "return", "backspace", "tab", "f11", "a", "b",
    "c",  "d",    "e",    "f",     "g",      "h",     "i",      "j",         "k",   "l",   "m", "n",
    "o",  "p",    "q",    "r",     "s",      "t",     "u",      "v",         "w",   "x",   "y", "z",
    "0",  "1",    "2",    "3",     "4",      "5",     "6",      "7",         "8",   "9",
};
// A list that is too short ends in empty strings and fails here; two names swapped in the middle
// would still pass.
static_assert(kNames.back() == "9", "one name per key, in enum order");

constexpr char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only `a` is lowered, so `b` must already be lower case, as the table is: "F11" matches
        // "f11".
        if (lower(a[i]) != b[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<Key> key_from_name(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (equal_ignoring_case(name, kNames[i])) return static_cast<Key>(i);
    }
    return std::nullopt;
}

std::string_view key_name(Key key) {
    const std::size_t i = key_index(key);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

}  // namespace manja
