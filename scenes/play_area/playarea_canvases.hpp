#pragma once
// The play-scene controller and its canvases: pause menu, level info, level complete, the end
// board, reward, rate prompt, kite offer, tutorial, clock, lives, level number and tips.

namespace manja {
class World;
}

namespace manja::match {
class Playarea;
}

namespace manja::scenes {

// Builds after the in-play and control canvases (it fills them with the clock, lives and pause
// button). Returns the controller.
match::Playarea& build_playarea_controller(World& w);

// Registers the controller's operations and fields.
void register_playarea_bindings();

}  // namespace manja::scenes
