#pragma once
// Key/value pairs shared through the multiplayer service: the properties of one player or of
// one room. Keys are case-sensitive and kept in key order.

#include <cstddef>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/net_value.hpp"

namespace manja::net {

class PropertySet {
  public:
    using Map = std::map<std::string, NetValue, std::less<>>;

    PropertySet() = default;
    PropertySet(std::initializer_list<std::pair<const std::string, NetValue>> entries)
        : values_(entries) {}

    template <class T>
    void set(std::string key, T&& value) {
        values_.insert_or_assign(std::move(key), to_net_value(std::forward<T>(value)));
    }
    bool erase(std::string_view key);
    void clear() { values_.clear(); }

    bool contains(std::string_view key) const { return values_.find(key) != values_.end(); }
    const NetValue* find(std::string_view key) const;

    // The value when the key holds exactly this type; the fallback when it is absent or holds
    // another type (a float is not read as an int, nor an int as a float).
    int get_int(std::string_view key, int fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0) const;
    bool get_bool(std::string_view key, bool fallback = false) const;
    std::string get_string(std::string_view key, std::string fallback = {}) const;
    PlayerRef get_player(std::string_view key, PlayerRef fallback = {}) const;
    // Exact type or nothing, for readers that must tell "absent" from the default.
    template <class T>
    std::optional<T> get(std::string_view key) const {
        const NetValue* v = find(key);
        if (!v) return std::nullopt;
        if (const T* t = std::get_if<T>(v)) return *t;
        return std::nullopt;
    }

    // Writes every entry of `changes` and returns the entries that are new or differ from what
    // was held, so change notifications name only what really changed.
    PropertySet merge(const PropertySet& changes);

    std::vector<std::string> keys() const;
    std::size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    Map::const_iterator begin() const { return values_.begin(); }
    Map::const_iterator end() const { return values_.end(); }
    const Map& values() const { return values_; }

    bool operator==(const PropertySet&) const = default;

  private:
    Map values_;
};

// "{a=1, b=\"x\"}", for log lines.
std::string describe(const PropertySet& set);

}  // namespace manja::net
