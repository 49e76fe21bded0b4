#include "ambience/rotate_sky.hpp"

#include <random>

#include "platform/core/world.hpp"

namespace manja::ambience {

void RotateSky::start() {
    if (!sky) sky = get_component<render::Sky>();
    if (!sky || All_skybox.empty()) return;
    // A draw of its own: decoration must not shift the game's random stream, which decides how
    // the computer kites fly.
    static std::minstd_rand draws{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, All_skybox.size() - 1);
    sky->material = All_skybox[pick(draws)];
}

void RotateSky::update() {
    if (sky) sky->rotation = static_cast<float>(world().time()) * RotateSpeed;
}

}  // namespace manja::ambience
