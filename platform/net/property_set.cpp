/*
 * Stores typed key/value pairs and works out what an update really changed. The typed getters
 * share one lookup that insists on the exact type, and merge compares whole values, so a change of
 * type counts as a change. describe walks the entries in key order, which gives equal sets the
 * same text.
 */
#include "platform/net/property_set.hpp"

namespace manja::net {
namespace {

template <class T>
T exact_or(const PropertySet& set, std::string_view key, T fallback) {
    const NetValue* v = set.find(key);
    if (!v) return fallback;
    // get_if matches the held type and converts nothing, so an int 1 read as a float gives the
    // fallback.
    if (const T* t = std::get_if<T>(v)) return *t;
    return fallback;
}

}  // namespace

bool PropertySet::erase(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
}

const NetValue* PropertySet::find(std::string_view key) const {
    const auto it = values_.find(key);
    // The pointer leads into the map: it survives inserts of other keys but not the erasure of
    // this entry.
    return it == values_.end() ? nullptr : &it->second;
}

int PropertySet::get_int(std::string_view key, int fallback) const {
    return exact_or(*this, key, fallback);
}

float PropertySet::get_float(std::string_view key, float fallback) const {
    return exact_or(*this, key, fallback);
}

bool PropertySet::get_bool(std::string_view key, bool fallback) const {
    return exact_or(*this, key, fallback);
}

std::string PropertySet::get_string(std::string_view key, std::string fallback) const {
    return exact_or(*this, key, std::move(fallback));
}

PlayerRef PropertySet::get_player(std::string_view key, PlayerRef fallback) const {
    return exact_or(*this, key, fallback);
}

// Holding {a=1, b=2} and merging {a=1, b=3, c=4} leaves {a=1, b=3, c=4} and returns {b=3, c=4}.
// Keys absent from the changes are kept, so a merge cannot remove one.
PropertySet PropertySet::merge(const PropertySet& changes) {
    PropertySet changed;
    for (const auto& [key, value] : changes.values_) {
        const auto it = values_.find(key);
        if (it == values_.end()) {
            values_.emplace(key, value);
        } else if (it->second != value) {
            it->second = value;
        } else {
            continue;
        }
        changed.values_.emplace(key, value);
    }
    return changed;
}

std::vector<std::string> PropertySet::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back(key);
    return out;
}

std::string describe(const PropertySet& set) {
    std::string out = "{";
    for (const auto& [key, value] : set) {
        // Longer than the opening brace means an entry is already there.
        if (out.size() > 1) out += ", ";
        out += key;
        out += '=';
        out += describe(value);
    }
    out += '}';
    return out;
}

}  // namespace manja::net
