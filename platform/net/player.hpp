#pragma once
// The service's record of one player in a room.

#include <string>

#include "platform/net/net_value.hpp"
#include "platform/net/property_set.hpp"

namespace manja::net {

struct Player {
    std::string nick_name;
    int actor_number = 0;  // the player's number within the room; 0 outside a room
    bool is_master_client = false;
    bool is_local = false;
    PropertySet properties;

    PlayerRef ref() const { return PlayerRef{actor_number}; }
};

}  // namespace manja::net
