#pragma once
// The aiming aid's canvas (meeting-point ring, arrows towards kites out of view), the glows it
// lays over opponents' strings, and the arrow-key steering.

namespace manja {
class World;
}

namespace manja::kite {
class Player_Camera;
}

namespace manja::scenes {

void build_aim_aid(World& w, kite::Player_Camera& view);

}  // namespace manja::scenes
