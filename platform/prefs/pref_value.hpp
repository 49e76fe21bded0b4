#pragma once
// The three kinds of value a preference can hold, and an entry as the store lists it.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace manja::prefs {

enum class PrefType { Absent, Int, Float, String };

// The variant's order matches PrefType minus Absent.
using PrefValue = std::variant<std::int32_t, float, std::string>;

struct PrefEntry {
    std::string key;
    PrefValue value;
};

PrefType type_of(const PrefValue& value);
std::string_view type_name(PrefType type);

// Same type and same bits: -0.0 differs from 0.0, and a NaN equals itself.
bool same_value(const PrefValue& a, const PrefValue& b);

}  // namespace manja::prefs
