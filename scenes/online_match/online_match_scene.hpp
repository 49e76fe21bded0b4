#pragma once
// "PlayArea_IND_Online": for now the two players of the room and the match about to start.

namespace manja {
class World;
}

namespace manja::scenes {

void register_online_match(World& world);

}  // namespace manja::scenes
