/*
 * Paints the wheel point by point: a position becomes an angle, the angle the nearest sector of
 * the prize table, and the sector a colour that brightens towards the edge. The rim and the hub
 * are then laid over the sectors. A changed stop angle in the table moves the borders here too.
 */
#include "scenes/home_screen/wheel_picture.hpp"

#include <array>
#include <cmath>

#include "frontend/fortune_wheel_prizes.hpp"
#include "platform/art/canvas.hpp"
#include "platform/art/shapes.hpp"

namespace manja::scenes {
namespace {

constexpr float kPi = 3.14159265358979f;

// The shorter way round the circle, at most 180: for 350 and 10 the plain difference is 340, so
// the result is 20.
float circular_distance(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}

}  // namespace

int wheel_sector_at(float degrees) {
    // Nearest sector centre, so the borders lie halfway between neighbouring stop angles.
    int best = 0;
    float best_distance = 1000;
    for (int i = 0; i < static_cast<int>(frontend::kWheelSectors.size()); ++i) {
        const float d = circular_distance(
            degrees, frontend::kWheelSectors[static_cast<std::size_t>(i)].stop_angle);
        // The strict comparison gives a point exactly on a border to the lower index.
        if (d < best_distance) {
            best_distance = d;
            best = i;
        }
    }
    return best;
}

art::Colour wheel_sector_colour(int index) {
    static constexpr std::array<art::Colour, 5> colours{
        art::rgb(230, 70, 60),   // 500 coins
        art::rgb(60, 150, 230),  // 100 coins
        art::rgb(150, 90, 210),  // a reel
        art::rgb(60, 190, 100),  // 200 coins
        art::rgb(245, 170, 40),  // a kite
    };
    // An index past the fifth colour starts over, so 5 gives the first again.
    return colours[static_cast<std::size_t>(index) % colours.size()];
}

art::Image wheel_picture(int size) {
    art::Canvas c(size, size);
    const Vec2 centre{0.5f, 0.5f};
    c.paint_all([&](Vec2 p) {
        const Vec2 d = p - centre;
        const float r = glm::length(d);
        if (r > kWheelSectorRadius) return art::Colour{0, 0, 0, 0};
        // Picture rows run downwards: up on screen is -y.
        float degrees = std::atan2(-d.x, -d.y) * 180.0f / kPi;
        // atan2 yields -180 to 180. A point straight to the right gives -90 and becomes 270, a
        // quarter turn clockwise from the top.
        if (degrees < 0) degrees += 360;
        const art::Colour base = wheel_sector_colour(wheel_sector_at(degrees));
        return art::shade(base, 0.8f + 0.35f * (r / kWheelSectorRadius));
    });
    c.fill(art::Ring{centre, kWheelSectorRadius + 0.025f, 0.03f}, art::rgb(250, 205, 70));
    c.fill(art::Circle{centre, 0.06f}, art::rgb(250, 205, 70));
    c.fill(art::Circle{centre, 0.035f}, art::rgb(120, 70, 20));
    return c.image();
}

}  // namespace manja::scenes
