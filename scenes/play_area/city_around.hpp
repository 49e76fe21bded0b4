#pragma once
// The city the fight is flown over: the player's roof and the rival roofs dressed like every
// other roof (parapet, water tank, stair head), and blocks of houses around them out to the
// haze. Ahead of the player the houses stay below the rival roofs, so the sky, the rivals and
// their strings stay in view. Looks only: the roofs the game stands on keep their own colliders.

#include <memory>
#include <vector>

#include "platform/art/city_layout.hpp"
#include "platform/art/mesh_data.hpp"
#include "platform/render/material.hpp"

namespace manja::scenes {

// The far city comes in slices round the player, so the view draws only the slices it faces.
inline constexpr int kCitySlices = 8;

struct CityMeshes {
    std::shared_ptr<const art::MeshData> home;              // the player's roof, drawn first
    std::shared_ptr<const art::MeshData> near;              // the rival roofs and neighbours
    std::vector<std::shared_ptr<const art::MeshData>> far;  // the rest, out to the skyline
};

// Where the houses stand, in the city's own space (street at y = 0): the game's roofs first, then
// their neighbours, in `near`; the rest in `far`.
struct CityPlan {
    art::CityLayout near, far;
};
CityPlan plan_city_around(art::CityVariant variant);
// Where the city's street lies in the scene.
float city_street_height();

// Made once per look (0 day, 1 dusk, 2 festival) and shared by every play scene of the run.
const CityMeshes& city_around(int look);
// The city's material slots, lit as `tint` says.
std::vector<render::Material> city_materials(Vec4 tint);

}  // namespace manja::scenes
