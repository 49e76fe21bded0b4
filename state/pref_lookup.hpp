#pragma once
// The preference table for keys named by text while the game runs (driver scripts, tools):
// which row a key belongs to, and reads checked against it.

#include <string>
#include <string_view>

#include "platform/prefs/pref_value.hpp"
#include "state/pref_row.hpp"

namespace manja::prefs {
class PrefStore;
}

namespace manja::state {

// The row of `key`, a composed one included ("KITE_3_MODE_2_BUY", "DhilX"), or null.
const PrefRow* find_pref(std::string_view key);

// Why using `key` as `type` disagrees with the table (a key it does not list, or lists with
// another type), or empty when it agrees.
std::string pref_table_disagreement(std::string_view key, prefs::PrefType type);

// The row's first-run value as a stored value.
prefs::PrefValue initial_value(const PrefRow& row);

// Reads `key` as T after checking it against the table. A key the table gives another type is
// logged and reads the table's first-run value as T; a key it does not list is logged and reads
// what the store holds, as the store reads it.
template <class T>
T read_checked(const prefs::PrefStore& store, std::string_view key);

extern template int read_checked<int>(const prefs::PrefStore&, std::string_view);
extern template float read_checked<float>(const prefs::PrefStore&, std::string_view);
extern template std::string read_checked<std::string>(const prefs::PrefStore&, std::string_view);

}  // namespace manja::state
