#pragma once
// "Loading": the routing scene with its progress bar.

namespace manja {
class World;
}

namespace manja::scenes {

void register_loading(World& world);

}  // namespace manja::scenes
