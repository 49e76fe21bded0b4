#pragma once
// The pieces the "PlayArea" scene is built from, each in its own file.

namespace manja {
class World;
class GameObject;
}  // namespace manja

namespace manja::kite {
class FlyingKite;
class Player_Camera;
}  // namespace manja::kite

namespace manja::scenes {

// The ground, the player's building, the neighbouring roofs with their kite spawners and the
// environment variants.
void build_play_area_city(World& w);

// The player's view object on the rooftop with its hand point, string trigger, reel and sparks,
// and the kite with its tail and rocking mesh. Returns the view.
kite::Player_Camera& build_player(World& w);

// The in-play canvas (texts, health bar, speed indicators, wind) and the control canvas
// (joystick and buttons), wired to the view and the kite.
void build_play_area_hud(World& w, kite::Player_Camera& view, kite::FlyingKite& kite);
// The connectivity watch and its no-internet notice.
void build_play_area_watchers(World& w);

}  // namespace manja::scenes
