/*
 * Looks up players by actor number and builds the lobby's entry for a room from its current state.
 */
#include "platform/net/room.hpp"

#include <algorithm>
#include <utility>

namespace manja::net {

const Player* Room::find_player(int actor_number) const {
    const auto it = std::find_if(players.begin(), players.end(),
                                 [&](const Player& p) { return p.actor_number == actor_number; });
    return it == players.end() ? nullptr : &*it;
}

Player* Room::find_player(int actor_number) {
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting const away is allowed because this Room is not const here.
    return const_cast<Player*>(std::as_const(*this).find_player(actor_number));
}

RoomInfo Room::info() const {
    RoomInfo out;
    out.name = name;
    out.player_count = player_count();
    out.max_players = max_players;
    out.is_open = is_open;
    out.is_visible = is_visible;
    for (const std::string& key : lobby_properties) {
        // A declared key with no value at present is skipped in both places, so each key listed in
        // the result has its property.
        if (const NetValue* v = properties.find(key)) {
            out.properties.set(key, *v);
            out.lobby_properties.push_back(key);
        }
    }
    return out;
}

}  // namespace manja::net
