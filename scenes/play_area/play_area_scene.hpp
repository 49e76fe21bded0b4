#pragma once
// "PlayArea": the quick mode and levels mode play scene. The player flies a kite from a rooftop
// against computer kites flown from the neighbouring roofs.

namespace manja {
class World;
}

namespace manja::scenes {

// Registers the scene, the computer kite template and the bindings of the kite Parts.
void register_play_area(World& world);

}  // namespace manja::scenes
