#pragma once
// "PlayArea_OfflineRoom": a two-minute match against one computer opponent presented as an
// online player, on the play scene's rooftops.

namespace manja {
class World;
}

namespace manja::scenes {

void register_offline_room(World& world);

}  // namespace manja::scenes
