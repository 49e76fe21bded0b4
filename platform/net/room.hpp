#pragma once
// Rooms: the options a room is created with, a room as the lobby lists it, and the room the
// client is in.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/player.hpp"
#include "platform/net/property_set.hpp"

namespace manja::net {

struct RoomOptions {
    std::uint8_t max_players = 0;  // 0: no limit
    bool is_visible = true;        // listed in the lobby
    bool is_open = true;           // others may join
    // A leaving player's buffered calls and network-created objects go with them.
    bool cleanup_on_leave = true;
    PropertySet custom_properties;
    // Keys of custom_properties that the lobby's room list shows, in the order declared.
    std::vector<std::string> lobby_properties;
};

// One entry of the lobby's room list.
struct RoomInfo {
    std::string name;
    int player_count = 0;
    std::uint8_t max_players = 0;
    bool is_open = true;
    bool is_visible = true;
    // The room is gone (closed, hidden or emptied) and should leave any list that shows it.
    bool removed = false;
    PropertySet properties;  // the lobby-visible properties only
    // The keys of `properties` in the order the room declared them.
    std::vector<std::string> lobby_properties;
};

// The room the client is in.
struct Room {
    std::string name;
    std::vector<Player> players;  // in the order they joined
    PropertySet properties;
    std::vector<std::string> lobby_properties;
    std::uint8_t max_players = 0;
    bool is_open = true;
    bool is_visible = true;
    bool cleanup_on_leave = true;
    int master_actor = 0;

    int player_count() const { return static_cast<int>(players.size()); }
    const Player* find_player(int actor_number) const;
    Player* find_player(int actor_number);
    const Player* master_client() const { return find_player(master_actor); }
    // The lobby's view of this room.
    RoomInfo info() const;
};

}  // namespace manja::net
