#pragma once
// A typed value crossing the registry: arguments of named operations and values of named fields.

#include <optional>
#include <string>
#include <variant>

namespace manja {

using Value = std::variant<bool, int, float, std::string>;

// Converts to the type a field or parameter needs; text is parsed. Empty when it can't be.
template <class T>
std::optional<T> value_as(const Value& v);

template <>
std::optional<int> value_as<int>(const Value& v);
template <>
std::optional<float> value_as<float>(const Value& v);
template <>
std::optional<double> value_as<double>(const Value& v);
template <>
std::optional<bool> value_as<bool>(const Value& v);
template <>
std::optional<std::string> value_as<std::string>(const Value& v);

// The value as JSON text (strings quoted and escaped).
std::string value_to_json(const Value& v);
std::string json_quote(std::string_view text);

}  // namespace manja
