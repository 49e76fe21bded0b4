/*
 * Inspects, prints and converts the variant that carries network values. The held alternative
 * decides the result: its index gives the kind, and std::visit picks the matching branch for text
 * and conversions. Overload merges several lambdas into the one visitor that std::visit takes.
 */
#include "platform/net/net_value.hpp"

#include <charconv>

namespace manja::net {
namespace {

template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

}  // namespace

NetType type_of(const NetValue& value) {
    // Works by position: a string is alternative 2 and NetType::String is 2, so reordering one
    // list without the other mislabels values.
    return static_cast<NetType>(value.index());
}

std::string_view type_name(NetType type) {
    switch (type) {
        case NetType::Int:
            return "int";
        case NetType::Float:
            return "float";
        case NetType::String:
            return "string";
        case NetType::Bool:
            return "bool";
        case NetType::Player:
            return "player";
    }
    return "?";
}

std::string describe(const NetValue& value) {
    return std::visit(
        Overload{[](int i) { return std::to_string(i); },
                 [](float f) {
                     char buf[32];
                     // Without a precision, to_chars writes the shortest text that reads back as
                     // the same float, so 0.1f gives "0.1". It adds no terminator; r.ptr marks the
                     // end.
                     const auto r = std::to_chars(buf, buf + sizeof buf, f);
                     return std::string(buf, r.ptr);
                 },
                 [](const std::string& s) { return json_quote(s); },
                 [](bool b) { return std::string(b ? "true" : "false"); },
                 [](PlayerRef p) { return "player " + std::to_string(p.actor_number); }},
        value);
}

Value to_value(const NetValue& value) {
    return std::visit(
        Overload{[](int i) -> Value { return i; }, [](float f) -> Value { return f; },
                 [](const std::string& s) -> Value { return s; }, [](bool b) -> Value { return b; },
                 [](PlayerRef p) -> Value { return p.actor_number; }},
        value);
}

NetValue from_value(const Value& value) {
    // Compiles only while NetValue can be built from each alternative of Value.
    return std::visit([](const auto& v) -> NetValue { return v; }, value);
}

}  // namespace manja::net
