#pragma once
// Where the buildings of the rooftop city stand. The player's own roof is at the origin, its top
// at kPlayerRoofHeight; the rest is a grid of blocks with streets between them, lower near the
// player (so neighbours' roofs are in view) and taller further out. Ground at y = 0.

#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"

namespace manja::art {

enum class CityVariant { Day, Dusk, Festival };
inline constexpr int kCityVariants = 3;

struct Building {
    Vec2 centre{0};  // x, z of the footprint's centre
    Vec2 half{0};    // half the footprint along x and z
    int floors = 1;
    int facade = 0;  // facade style, 0..kFacadeStyles-1
    int tint = 0;    // index into the variant's wall colours
    bool water_tank = false;
    Vec2 tank_at{0};  // x, z of the tank on the roof
    bool stair_room = false;
    Vec2 stair_at{0};
    bool parapet = true;
    // A roof that must meet a height set elsewhere (a roof the game stands people on); 0: floors.
    float exact_height = 0;

    float height() const;
    // Centre of the roof's walkable top.
    Vec3 roof_centre() const { return {centre.x, height(), centre.y}; }
};

struct CityLayout {
    std::vector<Building> buildings;  // the player's is the first
    int grid_radius = 0;              // blocks from the centre to the edge
};

inline constexpr float kFloorHeight = 3.0f;
inline constexpr float kBlockSize = 14.0f;
inline constexpr float kPlayerRoofHeight = 9.0f;
inline constexpr float kParapetHeight = 0.9f;

CityLayout city_layout(CityVariant variant, std::uint64_t seed, int grid_radius = 6);

}  // namespace manja::art
