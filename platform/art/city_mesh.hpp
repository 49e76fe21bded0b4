#pragma once
// The rooftop city as one mesh. Material slots: parts 0..3 are the walls of each facade style
// (facade_picture(style), tiled one floor by one 4 m bay), part 4 the flat roofs
// (rooftop_picture, tiled every 4 m), part 5 the plain props (parapets, water tanks, stair heads,
// and in the festival variant strings of paper flags) in vertex colours only. Walls and roofs
// carry their tint in vertex colours too.

#include <cstdint>

#include "platform/art/city_layout.hpp"
#include "platform/art/mesh_data.hpp"

namespace manja::art {

inline constexpr int kCityParts = 6;
inline constexpr int kCityRoofPart = 4;
inline constexpr int kCityPropPart = 5;
inline constexpr float kFacadeBayWidth = 4.0f;
inline constexpr float kRoofTile = 4.0f;

MeshData city_mesh(const CityLayout& layout, CityVariant variant, std::uint64_t seed);

}  // namespace manja::art
