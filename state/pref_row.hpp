#pragma once
// A row of the preference table: what one key, or one family of composed keys, holds.

#include <array>
#include <limits>
#include <string_view>

#include "platform/prefs/pref_value.hpp"

namespace manja::state {

struct PrefRange {
    double min = 0;
    double max = 0;
    constexpr bool holds(double v) const { return v >= min && v <= max; }
};

inline constexpr double kNoLimit = std::numeric_limits<std::int32_t>::max();
inline constexpr double kAnyPlace = std::numeric_limits<float>::max();

struct PrefRow {
    // The key, or the form of a composed key: "<n>", "<m>", "<k>" stand for decimal numbers without
    // padding (ranges in `parts`, in order) and "<button>" for a control-button name.
    std::string_view name;
    prefs::PrefType type = prefs::PrefType::Int;
    // What the first-run writes give the key; for a key they leave alone, the type's zero, which
    // is also what an absent key reads.
    double initial = 0;
    std::string_view initial_text;
    PrefRange range;  // numbers only; a text may hold anything
    std::string_view note;
    std::array<PrefRange, 2> parts{};

    constexpr bool composed() const { return name.find('<') != std::string_view::npos; }
};

constexpr PrefRow int_pref(std::string_view name, double initial, PrefRange range,
                           std::string_view note) {
    return {name, prefs::PrefType::Int, initial, {}, range, note, {}};
}
constexpr PrefRow float_pref(std::string_view name, double initial, PrefRange range,
                             std::string_view note) {
    return {name, prefs::PrefType::Float, initial, {}, range, note, {}};
}
constexpr PrefRow text_pref(std::string_view name, std::string_view note) {
    return {name, prefs::PrefType::String, 0, {}, {}, note, {}};
}
// An int family such as "KITE_<n>_MODE_<m>_BUY".
constexpr PrefRow int_form(std::string_view form, double initial, PrefRange range,
                           std::array<PrefRange, 2> parts, std::string_view note) {
    return {form, prefs::PrefType::Int, initial, {}, range, note, parts};
}

}  // namespace manja::state
