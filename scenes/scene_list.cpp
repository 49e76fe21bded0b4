/*
 * Gathers the scenes' own registration functions behind a single call.
 */
#include "scenes/scene_list.hpp"

#include "platform/core/world.hpp"
#include "scenes/home_screen/home_screen_scene.hpp"
#include "scenes/loading/loading_scene.hpp"
#include "scenes/offline_room/offline_room_scene.hpp"
#include "scenes/online_match/online_match_scene.hpp"
#include "scenes/play_area/play_area_scene.hpp"
#include "scenes/sandbox/sandbox_scene.hpp"

namespace manja::scenes {

void register_scenes(World& world) {
    register_loading(world);
    register_sandbox(world);
    register_play_area(world);
    register_offline_room(world);
    register_home_screen(world);
    register_online_match(world);
}

std::vector<std::string> scene_names() {
    // A throwaway world keeps this list in step with register_scenes(). The call also registers
    // the global bindings again, so it does more than read names.
    World world;
    register_scenes(world);
    return world.scenes().scene_names();
}

}  // namespace manja::scenes
