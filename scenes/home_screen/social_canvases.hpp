#pragma once
// The home scene's social screens: the account panel, the wait for the browser's login, the
// friends panel of a challenge room, the invitation dialog and the tournament boards, with the
// components that run them.

namespace manja {
class World;
}
namespace manja::frontend {
class HomeScreen;
}

namespace manja::scenes {

void build_social_canvases(World& w, frontend::HomeScreen& home);
void build_tournament_canvases(World& w, frontend::HomeScreen& home);
// The friends panel's entry template.
void register_friend_entry_template(World& w);
void register_social_bindings();

}  // namespace manja::scenes
