/*
 * Finds the table row for a key given as text at run time and checks reads against it. find_pref
 * compares plain rows by equality and walks composed rows place by place through matches.
 * pref_table_disagreement turns the outcome into a message, empty on agreement, and read_checked
 * uses that message to choose between the store and the row's first-run value.
 */
#include "state/pref_lookup.hpp"

#include <algorithm>
#include <cctype>

#include "platform/core/log.hpp"
#include "platform/prefs/pref_conversion.hpp"
#include "platform/prefs/pref_store.hpp"
#include "state/pref_key.hpp"
#include "state/pref_table.hpp"

namespace manja::state {
namespace {

// Takes a decimal number without padding off the front of `key`.
bool take_number(std::string_view& key, PrefRange range) {
    // Digits are taken greedily, so the number ends at the first other character, such as the
    // underscore after 3 in 3_MODE_2_BUY.
    std::size_t n = 0;
    while (n < key.size() && std::isdigit(static_cast<unsigned char>(key[n]))) ++n;
    // Nine digits always fit an int. 0 alone passes this test and is left to the range, while 03
    // is refused, so each number has a single spelling.
    if (n == 0 || n > 9 || (n > 1 && key[0] == '0')) return false;
    double value = 0;
    for (std::size_t i = 0; i < n; ++i) value = value * 10 + (key[i] - '0');
    key.remove_prefix(n);
    return range.holds(value);
}

// The remainder must equal the rest of the form, which keeps <button>X from claiming DhilXDefault:
// after Dhil comes XDefault, not X. Just the name is removed, and matches then walks the suffix.
bool take_button(std::string_view& key, std::string_view rest_of_form) {
    for (std::string_view name : kControlButtons) {
        if (key.starts_with(name) && key.substr(name.size()) == rest_of_form) {
            key.remove_prefix(name.size());
            return true;
        }
    }
    return false;
}

// Consumes form and key side by side: a literal character must be equal, a place takes a button
// name or a number. KITE_16_MODE_2_BUY fails at its first place, since 16 lies outside 1..15.
bool matches(const PrefRow& row, std::string_view key) {
    std::string_view form = row.name;
    std::size_t part = 0;
    while (!form.empty()) {
        if (form.front() != '<') {
            if (key.empty() || key.front() != form.front()) return false;
            form.remove_prefix(1);
            key.remove_prefix(1);
            continue;
        }
        const std::size_t close = form.find('>');
        const std::string_view place = form.substr(0, close + 1);
        form.remove_prefix(close + 1);
        // Button names end in letters the suffix may start with, so the rest decides.
        const bool ok = place == "<button>"
                            ? take_button(key, form)
                            : part < row.parts.size() && take_number(key, row.parts[part++]);
        if (!ok) return false;
    }
    // Text left over in the key means no match, so KITE_3_MODE_2_BUYX is refused.
    return key.empty();
}

std::string_view type_word(prefs::PrefType type) {
    return type == prefs::PrefType::Int     ? "an int"
           : type == prefs::PrefType::Float ? "a float"
                                            : "a string";
}

}  // namespace

// Returns the first row that fits, as a pointer into the constant table that stays valid for the
// whole run.
const PrefRow* find_pref(std::string_view key) {
    for (const PrefRow& row : kPrefTable) {
        if (row.composed() ? matches(row, key) : row.name == key) return &row;
    }
    return nullptr;
}

// Asking for SOUND as a float gives: "SOUND" is an int preference, not a float. Callers test for
// emptiness, so agreement must keep returning an empty string.
std::string pref_table_disagreement(std::string_view key, prefs::PrefType type) {
    const PrefRow* row = find_pref(key);
    if (!row) return "\"" + std::string(key) + "\" is not a preference key of the game";
    if (row->type == type) return {};
    return "\"" + std::string(key) + "\" is " + std::string(type_word(row->type)) +
           " preference, not " + std::string(type_word(type));
}

// The row keeps numbers as double; the casts give the value the type the row declares, so
// TOTAL_COIN yields the int 500.
prefs::PrefValue initial_value(const PrefRow& row) {
    switch (row.type) {
        case prefs::PrefType::Int:
            return static_cast<std::int32_t>(row.initial);
        case prefs::PrefType::Float:
            return static_cast<float>(row.initial);
        default:
            return std::string(row.initial_text);
    }
}

template <class T>
T read_checked(const prefs::PrefStore& store, std::string_view key) {
    const std::string why = pref_table_disagreement(key, kPrefTypeOf<T>);
    // An unlisted key also has a message but no row, so testing the row separates it from a key of
    // another type. For the latter the store is not consulted at all.
    if (const PrefRow* row = find_pref(key); row && !why.empty()) {
        log::warning("prefs: " + why + "; reading its default");
        const prefs::PrefValue initial = initial_value(*row);
        if constexpr (std::is_same_v<T, int>) {
            // A first-run value that does not convert to the requested number type reads as zero.
            return prefs::as_int(initial).value_or(0);
        } else if constexpr (std::is_same_v<T, float>) {
            return prefs::as_float(initial).value_or(0.0f);
        } else {
            return prefs::as_text(initial);
        }
    }
    if (!why.empty()) log::warning("prefs: " + why);
    if constexpr (std::is_same_v<T, int>) {
        return store.get_int(key);
    } else if constexpr (std::is_same_v<T, float>) {
        return store.get_float(key);
    } else {
        return store.get_string(key);
    }
}

// The template's body is visible in this file alone, so a further type needs its own line here and
// an extern declaration in the header.
template int read_checked<int>(const prefs::PrefStore&, std::string_view);
template float read_checked<float>(const prefs::PrefStore&, std::string_view);
template std::string read_checked<std::string>(const prefs::PrefStore&, std::string_view);

}  // namespace manja::state
