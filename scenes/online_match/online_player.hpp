#pragma once
// The player object of an online match (view, kite, string, reel, character), created over the
// network by its template name on every client of the room.

namespace manja {
class World;
}

namespace manja::scenes {

inline constexpr const char* kOnlinePlayerTemplate = "Player_Online";

// Registers the template under kOnlinePlayerTemplate in `world`.
void register_online_player(World& world);

}  // namespace manja::scenes
