#pragma once
// What a room's state costs on the wire, estimated from above: every entry counted with the
// largest MessagePack header its kind can take. The service keeps snapshots, lobby entries and
// its memory budget by these numbers, so a message it promised never outgrows its limit.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/net/property_set.hpp"
#include "server/room_state.hpp"

namespace manja::server {

std::size_t entry_size(const std::string& key, const net::NetValue& value);
std::size_t properties_size(const net::PropertySet& properties);
std::size_t member_size(const std::string& nick_name, const net::PropertySet& properties);
// The room as a joiner receives it: settings, properties, players.
std::size_t room_state_size(const RoomState& room);
// How much `changes` would add to `held` (0 when it would shrink).
std::size_t growth_of(const net::PropertySet& held, const net::PropertySet& changes);
// The lobby-visible part of `held` once `changes` are written.
std::size_t lobby_entry_size(const net::PropertySet& held, const net::PropertySet& changes,
                             const std::vector<std::string>& keys);

}  // namespace manja::server
