#pragma once
// Every scene of the game, registered by name with a world, and the named operations and fields
// the scenes bind to.

#include <string>
#include <vector>

namespace manja {
class World;
}

namespace manja::scenes {

// Registers the scenes and templates with `world` and the bindings with the global registry.
void register_scenes(World& world);

// The names of the scenes register_scenes() provides, sorted (for the programs' help).
std::vector<std::string> scene_names();

}  // namespace manja::scenes
