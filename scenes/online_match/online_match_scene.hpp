#pragma once
// "PlayArea_IND_Online": the online match between the players of a room, on the play area's
// city, each flying from the roof of their role.

namespace manja {
class World;
}

namespace manja::scenes {

void register_online_match(World& world);

}  // namespace manja::scenes
