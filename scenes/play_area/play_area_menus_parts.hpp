#pragma once
// The play area's settings panel with its screenshot and share buttons, the control-layout
// editor, and the scene's ambience (birds, planes, turning skies, the game-over camera, ...).

namespace manja {
class World;
}

namespace manja::scenes {

// The settings canvas and the layout editor; build after the control buttons exist, since the
// editor mirrors them.
void build_play_area_settings(World& w);

// Birds, planes, the turning skies, arrows over the rival roofs, the level strip and the
// game-over camera; build after the city and the player.
void build_play_area_ambience(World& w);

// Names of the settings, layout and ambience operations and fields for the registry.
void register_play_area_menus_bindings();

}  // namespace manja::scenes
