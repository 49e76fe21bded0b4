#pragma once
// The online canvas of the home scene: the room form with the lobby's room list, the private
// room panel and the waiting room, and the room manager that runs them.

namespace manja {
class World;
}
namespace manja::frontend {
class HomeScreen;
}

namespace manja::scenes {

void build_room_canvases(World& w, frontend::HomeScreen& home);
// The two entry templates the room manager instantiates.
void register_room_entry_templates(World& w);
void register_room_bindings();

}  // namespace manja::scenes
