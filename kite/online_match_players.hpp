#pragma once
// What the kites ask about the players of an online match: the spawn point of a player's slot,
// and whether a remote call's sender plays in this match at all.

#include "platform/net/net_value.hpp"

namespace manja {
class GameObject;
class World;
}  // namespace manja

namespace manja::kite {

// The spawn point of the slot in `player`'s "Position", or null without an online match, without
// that player in the room, or with a slot outside the spawn points.
GameObject* spawn_point_of(World& world, net::PlayerRef player);

// The sender is a player of the current match: in the room, and flying a kite here. Outside a
// room every call is this client's own.
bool is_match_player(World& world, net::PlayerRef sender);

}  // namespace manja::kite
