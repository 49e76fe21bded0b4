#include "scenes/online_match/online_player.hpp"

#include "kite/player_camera.hpp"
#include "platform/core/world.hpp"
#include "scenes/play_area/play_area_parts.hpp"

namespace manja::scenes {

void register_online_player(World& world) {
    // First form: the play area's own player, rooted at its view.
    world.register_template(kOnlinePlayerTemplate, [](World& w) -> GameObject& {
        return build_player(w).game_object();
    });
}

}  // namespace manja::scenes
