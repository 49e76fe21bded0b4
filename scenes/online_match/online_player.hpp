#pragma once
// The player object of an online match, created over the network by its template name on every
// client of the room. Its root carries the network view, which streams the kite's pose; child 0
// is the character with its reel, child 1 the string view with the camera, the hand end of the
// string (its trigger and cut detector) and the first-person reel, child 2 the kite. The same
// object is the local player on its owner's client and a passive copy everywhere else.
//
// The root stands where the kite starts; the player stands on the roof behind it.

namespace manja {
class World;
}

namespace manja::kite {
class Player_Camera;
}

namespace manja::scenes {

inline constexpr const char* kOnlinePlayerTemplate = "Player_Online";

// Registers the template under kOnlinePlayerTemplate in `world`.
void register_online_player(World& world);

// The online scene's own view of the local player: a view object without string ends or kite
// until the local player object hands them over. It draws nothing itself; the player object's
// camera shows the match.
kite::Player_Camera& build_online_view(World& world);

}  // namespace manja::scenes
