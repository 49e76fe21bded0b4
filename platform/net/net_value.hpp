#pragma once
// The values that travel through the multiplayer service: parameters of remote calls and the
// values of player and room properties.

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/value.hpp"

namespace manja::net {

// A player of the room, by actor number. 0 names nobody (and, as a view owner, the room).
struct PlayerRef {
    int actor_number = 0;

    bool valid() const { return actor_number > 0; }
    auto operator<=>(const PlayerRef&) const = default;
};

// The kinds in the order of NetValue's alternatives.
enum class NetType { Int, Float, String, Bool, Player };

using NetValue = std::variant<int, float, std::string, bool, PlayerRef>;

NetType type_of(const NetValue& value);
std::string_view type_name(NetType type);
// The value for log lines: numbers as written, text quoted, "player 3".
std::string describe(const NetValue& value);

// Converts what callers naturally write into a NetValue. Doubles narrow to the 32-bit float the
// service carries; text of any form becomes a string.
inline NetValue to_net_value(int v) {
    return v;
}
inline NetValue to_net_value(float v) {
    return v;
}
inline NetValue to_net_value(double v) {
    return static_cast<float>(v);
}
inline NetValue to_net_value(bool v) {
    return v;
}
inline NetValue to_net_value(PlayerRef v) {
    return v;
}
inline NetValue to_net_value(const char* v) {
    return std::string(v);
}
inline NetValue to_net_value(std::string_view v) {
    return std::string(v);
}
inline NetValue to_net_value(std::string v) {
    return v;
}
inline NetValue to_net_value(const NetValue& v) {
    return v;
}
inline NetValue to_net_value(NetValue&& v) {
    return std::move(v);
}

// Engine values (registry fields, driver output) and net values. A player becomes its actor
// number; that direction cannot be undone, so from_value never yields a PlayerRef.
Value to_value(const NetValue& value);
NetValue from_value(const Value& value);

}  // namespace manja::net
