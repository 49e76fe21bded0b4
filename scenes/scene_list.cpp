#include "scenes/scene_list.hpp"

#include "platform/core/world.hpp"
#include "scenes/sandbox/sandbox_scene.hpp"

namespace manja::scenes {

void register_scenes(World& world) {
    register_sandbox(world);
}

}  // namespace manja::scenes
