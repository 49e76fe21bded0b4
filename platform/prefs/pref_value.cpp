/*
 * Classifies, names and compares preference values by the variant's active alternative.
 */
#include "platform/prefs/pref_value.hpp"

#include <bit>

namespace manja::prefs {

PrefType type_of(const PrefValue& value) {
    switch (value.index()) {
        case 0:
            return PrefType::Int;
        case 1:
            return PrefType::Float;
        default:
            return PrefType::String;
    }
}

std::string_view type_name(PrefType type) {
    switch (type) {
        case PrefType::Absent:
            return "absent";
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    // Reached only by a value outside the enumerators.
    return "absent";
}

bool same_value(const PrefValue& a, const PrefValue& b) {
    // Settling the type first also keeps the std::get below from throwing.
    if (a.index() != b.index()) return false;
    // Floats compare by bits because == would call a NaN changed every time and miss a change of
    // zero's sign.
    if (const float* fa = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*fa) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

}  // namespace manja::prefs
