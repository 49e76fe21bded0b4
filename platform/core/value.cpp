/*
 * Converts a variant of bool, int, float or text to the type a caller asks for, and writes it out
 * as JSON. Each conversion visits the variant with one lambda per alternative, and an empty
 * optional means the value has no reading in the target type. Numbers in text must take up the
 * whole string. Floats become text through one helper, so plain text and JSON agree on finite
 * values.
 */
#include "platform/core/value.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace manja {
namespace {

// Merges several lambdas into one callable by inheriting their call operators, so std::visit picks
// a branch by the alternative's type. The guide below lets the lambda types be deduced from the
// braces.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

// Succeeds when strtod stops exactly at the end of the string: "1.5" gives 1.5, "1.5x" gives
// nothing. The empty string needs its own test, since there strtod would stop at the end without
// reading a number.
std::optional<double> parse_number(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return std::nullopt;
    return d;
}

// Shortest text that reads back as the same float.
std::string shortest(float f) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    // to_chars writes no terminating zero, so the length comes from the returned pointer.
    return std::string(buf, r.ptr);
}

}  // namespace

template <>
std::optional<int> value_as<int>(const Value& v) {
    return std::visit(Overload{[](bool b) -> std::optional<int> { return b ? 1 : 0; },
                               [](int i) -> std::optional<int> { return i; },
                               [](float f) -> std::optional<int> {
                                   // Infinity and NaN have no integer value. Finite fractions are
                                   // cut towards zero, so 2.9 gives 2 and -2.9 gives -2.
                                   if (!std::isfinite(f)) return std::nullopt;
                                   return static_cast<int>(f);
                               },
                               [](const std::string& s) -> std::optional<int> {
                                   int out = 0;
                                   const auto r =
                                       std::from_chars(s.data(), s.data() + s.size(), out);
                                   // Rejects text that is out of range for int or has anything
                                   // left over: "12.5" stops at the point and gives nothing,
                                   // although the double conversion accepts it.
                                   if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
                                       return std::nullopt;
                                   }
                                   return out;
                               }},
                      v);
}

template <>
std::optional<double> value_as<double>(const Value& v) {
    return std::visit(Overload{[](bool b) -> std::optional<double> { return b ? 1.0 : 0.0; },
                               [](int i) -> std::optional<double> { return i; },
                               [](float f) -> std::optional<double> { return f; },
                               [](const std::string& s) { return parse_number(s); }},
                      v);
}

template <>
std::optional<float> value_as<float>(const Value& v) {
    // A stored float is returned untouched; the other types go through the double conversion and
    // share its parsing rules. Large ints may be rounded: 16777217 becomes 16777216.
    if (const float* f = std::get_if<float>(&v)) return *f;
    const auto d = value_as<double>(v);
    if (!d) return std::nullopt;
    return static_cast<float>(*d);
}

template <>
std::optional<bool> value_as<bool>(const Value& v) {
    return std::visit(Overload{[](bool b) -> std::optional<bool> { return b; },
                               [](int i) -> std::optional<bool> { return i != 0; },
                               [](float f) -> std::optional<bool> { return f != 0; },
                               [](const std::string& s) -> std::optional<bool> {
                                   // Matching is exact, so "True" or "2" gives nothing, while the
                                   // int 2 converts to true.
                                   if (s == "true" || s == "1") return true;
                                   if (s == "false" || s == "0") return false;
                                   return std::nullopt;
                               }},
                      v);
}

// Each alternative has a text form, so the result here is never empty. The lambdas share the
// return type std::string because std::visit needs one common type.
template <>
std::optional<std::string> value_as<std::string>(const Value& v) {
    return std::visit(Overload{[](bool b) -> std::string { return b ? "true" : "false"; },
                               [](int i) -> std::string { return std::to_string(i); },
                               [](float f) { return shortest(f); },
                               [](const std::string& s) -> std::string { return s; }},
                      v);
}

std::string json_quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    for (const char ch : text) {
        // Where char is signed, bytes of multi-byte UTF-8 characters would be negative and fall
        // under the 0x20 test below; as unsigned they are copied through unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    // The escape takes six characters and a terminating zero, which fits in eight
                    // bytes.
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out.push_back(ch);
                }
        }
    }
    out.push_back('"');
    return out;
}

std::string value_to_json(const Value& v) {
    return std::visit(Overload{[](bool b) -> std::string { return b ? "true" : "false"; },
                               [](int i) { return std::to_string(i); },
                               [](float f) -> std::string {
                                   // JSON has no literal for infinity or NaN. A whole float such
                                   // as 1.0 is written as 1, so the text does not show whether it
                                   // was an int or a float.
                                   if (!std::isfinite(f)) return "null";
                                   return shortest(f);
                               },
                               [](const std::string& s) { return json_quote(s); }},
                      v);
}

}  // namespace manja
