#include "platform/art/city_layout.hpp"

#include <cmath>
#include <cstdlib>

#include "platform/art/random.hpp"
#include "platform/art/surface_picture.hpp"

namespace manja::art {

float Building::height() const {
    return exact_height > 0 ? exact_height : static_cast<float>(floors) * kFloorHeight;
}

CityLayout city_layout(CityVariant variant, std::uint64_t seed, int grid_radius) {
    ArtRng rng(mix_seed({seed, 0x63697479u, static_cast<std::uint64_t>(variant)}));
    CityLayout city;
    city.grid_radius = grid_radius;
    auto place_props = [&](Building& b) {
        const Vec2 room = b.half - Vec2(1.8f);
        b.water_tank = rng.chance(0.7f);
        b.tank_at = b.centre + Vec2(rng.uniform(-room.x, room.x), rng.uniform(-room.y, room.y));
        b.stair_room = rng.chance(0.5f);
        // The stair head sits in a corner away from the tank.
        b.stair_at = b.centre + Vec2(b.tank_at.x > b.centre.x ? -room.x : room.x,
                                     b.tank_at.y > b.centre.y ? -room.y : room.y) *
                                    0.8f;
    };

    Building home;
    home.half = {5, 5};
    home.floors = static_cast<int>(kPlayerRoofHeight / kFloorHeight);
    home.facade = rng.range(0, kFacadeStyles - 1);
    home.tint = rng.range(0, 7);
    home.water_tank = true;
    home.tank_at = {-3.2f, -3.2f};  // behind and to the left: out of the kite's way
    city.buildings.push_back(home);

    for (int gz = -grid_radius; gz <= grid_radius; ++gz) {
        for (int gx = -grid_radius; gx <= grid_radius; ++gx) {
            if (gx == 0 && gz == 0) continue;
            if (rng.chance(0.08f)) continue;  // an open yard
            const int ring = std::max(std::abs(gx), std::abs(gz));
            Building b;
            const float street = rng.uniform(3.0f, 5.0f);
            b.half = {rng.uniform(0.6f, 1.0f) * (kBlockSize - street) / 2,
                      rng.uniform(0.6f, 1.0f) * (kBlockSize - street) / 2};
            const Vec2 slack = Vec2((kBlockSize - street) / 2) - b.half;
            b.centre = Vec2(gx, gz) * kBlockSize +
                       Vec2(rng.uniform(-slack.x, slack.x), rng.uniform(-slack.y, slack.y));
            // Ahead of the player, where the kites fly, the first blocks stay at or below the
            // player's roof so the sky stays open; to the sides and behind they are like the
            // player's own; further out the city rises.
            const int home_floors = static_cast<int>(kPlayerRoofHeight / kFloorHeight);
            int lo = 2 + ring / 3, hi = 4 + ring / 2;
            if (ring <= 1) lo = 2, hi = home_floors + 1;
            if (gz > 0 && ring <= 2) lo = 1, hi = home_floors;
            b.floors = rng.range(lo, hi);
            b.facade = rng.range(0, kFacadeStyles - 1);
            b.tint = rng.range(0, 7);
            place_props(b);
            city.buildings.push_back(b);
        }
    }
    return city;
}

}  // namespace manja::art
