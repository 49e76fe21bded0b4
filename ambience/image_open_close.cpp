/*
 * Sets the alpha of its own picture or text from game time each frame; RAW_IMG wins when both
 * flags are set.
 */
#include "ambience/image_open_close.hpp"

#include <cmath>

#include "platform/core/world.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/text.hpp"

namespace manja::ambience {

float Image_Open_Close::opacity_at(double time) {
    // A triangle wave: 0.5 gives 0.5, 1.5 gives 2 - 1.5 = 0.5, and 2 is back at 0.
    const double t = std::fmod(std::abs(time), 2.0);
    return static_cast<float>(t <= 1.0 ? t : 2.0 - t);
}

void Image_Open_Close::update() {
    const float a = opacity_at(world().time());
    if (RAW_IMG) {
        if (auto* img = get_component<ui::RawImage>()) img->color = {1, 1, 1, a};
    } else if (TXT) {
        // Full red: the colour's channels are clamped to 0..1 when drawn.
        if (auto* text = get_component<ui::Text>()) text->color = {1, 0, 0, a};
    }
}

}  // namespace manja::ambience
