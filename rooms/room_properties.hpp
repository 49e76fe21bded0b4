#pragma once
// The options and properties of the rooms the game creates, and closing a room.

#include <cstdint>

#include "platform/net/net_client.hpp"
#include "platform/net/room.hpp"

namespace manja::prefs {
class PrefStore;
}

namespace manja::rooms {

// What the creator shows of itself in the lobby.
struct CreatorLooks {
    int kite_mode_1 = 0;  // "Selected_Kite_MODE_1"
    int kite_mode_2 = 0;  // "Selected_Kite_MODE_2"
    int avtar = 0;        // "Selected_Avtar_ID"
};
CreatorLooks creator_looks(const prefs::PrefStore& store);

// A room of the game: clean-up on leave, and the five lobby-visible properties always
// written, declared in their fixed order.
net::RoomOptions game_room_options(std::uint8_t max_players, bool visible, int minutes,
                                   int max_ping, const CreatorLooks& looks);

// The only later change the game makes to a room's options: no new players, not listed.
void close_room(net::NetClient& client);

}  // namespace manja::rooms
