#pragma once
// "HomeScreen": the app's home, with the mode and level select, the shop, the wheel, the
// settings and the overlays.

namespace manja {
class World;
}

namespace manja::scenes {

void register_home_screen(World& world);

}  // namespace manja::scenes
