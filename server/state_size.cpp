/*
 * Adds up estimated sizes in bytes, from single values through entries and property sets to
 * members and whole rooms. The room service compares the sums with its limits before a write and
 * recounts the room after it. Both must use the same sums, or the checks would drift from the
 * totals.
 */
#include "server/state_size.hpp"

namespace manja::server {

namespace {

constexpr std::size_t kTextHeader = 5;  // str32
constexpr std::size_t kScalar = 9;      // the widest number; a player reference is 6
constexpr std::size_t kRecordOverhead = 32;

std::size_t value_size(const net::NetValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return kTextHeader + text->size();
    return kScalar;
}

}  // namespace

std::size_t entry_size(const std::string& key, const net::NetValue& value) {
    return kTextHeader + key.size() + value_size(value);
}

std::size_t properties_size(const net::PropertySet& properties) {
    std::size_t n = kTextHeader;
    for (const auto& [key, value] : properties) n += entry_size(key, value);
    return n;
}

std::size_t member_size(const std::string& nick_name, const net::PropertySet& properties) {
    return kRecordOverhead + kTextHeader + nick_name.size() + properties_size(properties);
}

std::size_t room_state_size(const RoomState& room) {
    // The doubled overhead also covers the headers of the name and level, which add only their
    // text here.
    std::size_t n = kRecordOverhead * 2 + room.name.size() + room.level.size() +
                    properties_size(room.settings.custom_properties);
    for (const std::string& key : room.settings.lobby_properties) n += kTextHeader + key.size();
    for (const Member& m : room.members) n += member_size(m.nick_name, m.properties);
    return n;
}

std::size_t growth_of(const net::PropertySet& held, const net::PropertySet& changes) {
    std::size_t added = 0;
    std::size_t removed = 0;
    for (const auto& [key, value] : changes) {
        added += entry_size(key, value);
        // Only a replaced value is credited. Changing hat from "red" to "purple" adds 19 and
        // removes 16, so the growth is 3.
        if (const net::NetValue* old = held.find(key)) removed += entry_size(key, *old);
    }
    return added > removed ? added - removed : 0;
}

std::size_t lobby_entry_size(const net::PropertySet& held, const net::PropertySet& changes,
                             const std::vector<std::string>& keys) {
    std::size_t n = 0;
    for (const std::string& key : keys) {
        // The new value wins over the held one; a key found in neither costs nothing.
        const net::NetValue* v = changes.find(key);
        if (!v) v = held.find(key);
        if (v) n += entry_size(key, *v);
    }
    return n;
}

}  // namespace manja::server
