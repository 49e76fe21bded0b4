#pragma once
// "Sandbox": a demo scene that exercises the engine: objects, a timed sequence, a body falling
// onto the ground, two strings crossing, a HUD label and a button.

namespace manja {
class World;
}

namespace manja::scenes {

void register_sandbox(World& world);

}  // namespace manja::scenes
