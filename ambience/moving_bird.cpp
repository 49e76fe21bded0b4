/*
 * Sets the height from a sine of unscaled time at each fixed step, holding the x and z that start
 * recorded.
 */
#include "ambience/moving_bird.hpp"

#include <cmath>

#include "platform/core/world.hpp"

namespace manja::ambience {

void MovingBird::start() {
    tempPosition = transform().position();
}

void MovingBird::fixed_update() {
    const double t = world().unscaled_time();
    const float y = amplitude * static_cast<float>(std::sin(t * verticalSpeed));
    transform().set_position({tempPosition.x, y, tempPosition.z});
}

}  // namespace manja::ambience
