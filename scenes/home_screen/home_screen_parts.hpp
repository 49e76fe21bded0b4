#pragma once
// The pieces the home scene is built from.

namespace manja {
class World;
class GameObject;
}  // namespace manja
namespace manja::frontend {
class HomeScreen;
}

namespace manja::scenes {

// The 3D rooftops, sky, kites and birds behind the menus, seen through `camera_object`.
void build_home_backdrop(World& w, GameObject& camera_object);
void build_home_main_canvases(World& w, frontend::HomeScreen& home);
void build_home_level_select(World& w, frontend::HomeScreen& home);
void build_home_settings_dialog(World& w, frontend::HomeScreen& home);
void build_home_overlays(World& w, frontend::HomeScreen& home);
// The shop, the wheel and the free-coin widgets, and the home controller's hooks into them.
void build_home_economy(World& w, frontend::HomeScreen& home);
void register_home_screen_bindings();

}  // namespace manja::scenes
