#include "scenes/play_area/city_around.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/art/city_layout.hpp"
#include "platform/art/city_mesh.hpp"
#include "platform/art/surface_picture.hpp"
#include "scenes/play_area/play_area_layout.hpp"
#include "scenes/play_area/play_area_looks.hpp"

namespace manja::scenes {

namespace {

// Blocks from the player's roof to the edge: fourteen units each, so the city reaches about 280
// units out, where the haze has swallowed it.
constexpr int kRadius = 20;
// Blocks this close cast shadows and carry their roof furniture in full.
constexpr int kNearRing = 3;
constexpr int kFurnishedRing = 6;
constexpr int kParapetRing = 7;

struct Footprint {
    Vec2 centre, half;
    bool overlaps(const art::Building& b, float margin) const {
        return std::abs(b.centre.x - centre.x) < b.half.x + half.x + margin &&
               std::abs(b.centre.y - centre.y) < b.half.y + half.y + margin;
    }
};

// The roofs the game uses, as buildings of the city: heights from the street to their tops.
std::vector<art::Building> game_roofs() {
    std::vector<art::Building> out;
    art::Building home;
    home.centre = {layout::kPlayerBuildingCentre.x, layout::kPlayerBuildingCentre.z};
    home.half = Vec2(layout::kPlayerBuildingSize.x, layout::kPlayerBuildingSize.z) * 0.5f;
    home.exact_height = layout::kPlayerBuildingCentre.y + layout::kPlayerBuildingSize.y * 0.5f -
                        city_street_height();
    home.facade = 0;
    home.tint = 0;
    // Tank and stair head behind the player, out of the view over the roof's edge.
    home.water_tank = true;
    home.tank_at = home.centre + Vec2(-home.half.x + 1.4f, -home.half.y + 1.6f);
    home.stair_room = true;
    home.stair_at = home.centre + Vec2(home.half.x - 1.6f, -home.half.y + 1.5f);
    out.push_back(home);
    int n = 0;
    for (const layout::Roof& roof : layout::kRoofs) {
        art::Building b;
        b.centre = {roof.top.x, roof.top.z};
        b.half = Vec2(roof.size.x, roof.size.z) * 0.5f;
        b.exact_height = roof.top.y - city_street_height();
        b.facade = (n + 1) % art::kFacadeStyles;
        b.tint = 2 + n;
        // Furniture in a back corner, clear of the flyer in the middle.
        b.water_tank = true;
        b.tank_at = b.centre + Vec2(n % 2 == 0 ? -1.0f : 1.0f, 1.0f) * (b.half - Vec2(1.2f));
        out.push_back(b);
        ++n;
    }
    return out;
}

int ring_of(const art::Building& b) {
    return static_cast<int>(std::max(std::abs(std::lround(b.centre.x / art::kBlockSize)),
                                     std::abs(std::lround(b.centre.y / art::kBlockSize))));
}

}  // namespace

float city_street_height() {
    return layout::kGroundCentre.y + layout::kGroundSize.y * 0.5f;
}

CityPlan plan_city_around(art::CityVariant variant) {
    const std::uint64_t seed = play_area_art().seed();
    const art::CityLayout generated = art::city_layout(variant, seed, kRadius);
    const std::vector<art::Building> roofs = game_roofs();
    std::vector<Footprint> taken;
    for (const art::Building& r : roofs) taken.push_back({r.centre, r.half});

    CityPlan plan;
    plan.near.buildings = roofs;
    // The generated city's first building is its own idea of the player's roof.
    for (std::size_t i = 1; i < generated.buildings.size(); ++i) {
        art::Building b = generated.buildings[i];
        if (std::any_of(taken.begin(), taken.end(),
                        [&](const Footprint& f) { return f.overlaps(b, 2.5f); }))
            continue;
        // Over the fight the houses stay below the rival roofs (eleven units and more above the
        // street), so the rivals, their kites and their strings are never hidden.
        const bool ahead = b.centre.y > -4 && b.centre.y < 130 && std::abs(b.centre.x) < 80;
        if (ahead) b.floors = std::min(b.floors, 3);
        const int ring = ring_of(b);
        if (ring > kFurnishedRing) b.water_tank = b.stair_room = false;
        if (ring > kParapetRing) b.parapet = false;
        (ring <= kNearRing ? plan.near : plan.far).buildings.push_back(b);
    }
    // Nearest first, so the houses in front fill the depth buffer before those they hide.
    const auto nearer = [](const art::Building& a, const art::Building& b) {
        return glm::dot(a.centre, a.centre) < glm::dot(b.centre, b.centre);
    };
    std::stable_sort(plan.near.buildings.begin() + static_cast<std::ptrdiff_t>(roofs.size()),
                     plan.near.buildings.end(), nearer);
    std::stable_sort(plan.far.buildings.begin(), plan.far.buildings.end(), nearer);
    return plan;
}

namespace {

CityMeshes make(art::CityVariant variant) {
    const std::uint64_t seed = play_area_art().seed();
    const CityPlan plan = plan_city_around(variant);
    CityMeshes meshes;
    art::CityLayout home, near;
    home.buildings.assign(plan.near.buildings.begin(), plan.near.buildings.begin() + 1);
    near.buildings.assign(plan.near.buildings.begin() + 1, plan.near.buildings.end());
    meshes.home = std::make_shared<const art::MeshData>(art::city_mesh(home, variant, seed));
    meshes.near = std::make_shared<const art::MeshData>(art::city_mesh(near, variant, seed));
    std::array<art::CityLayout, kCitySlices> slices;
    for (const art::Building& b : plan.far.buildings) {
        const float turn = std::atan2(b.centre.x, b.centre.y) / (2 * glm::pi<float>()) + 0.5f;
        const int slice = std::min(static_cast<int>(turn * kCitySlices), kCitySlices - 1);
        slices[static_cast<std::size_t>(slice)].buildings.push_back(b);
    }
    for (const art::CityLayout& slice : slices) {
        meshes.far.push_back(
            std::make_shared<const art::MeshData>(art::city_mesh(slice, variant, seed)));
    }
    return meshes;
}

}  // namespace

const CityMeshes& city_around(int look) {
    // Day and dusk share their houses; dusk's light is in its materials.
    static std::array<CityMeshes, 2> made;
    const std::size_t i = look == 2 ? 1 : 0;
    if (!made[i].near) made[i] = make(i == 1 ? art::CityVariant::Festival : art::CityVariant::Day);
    return made[i];
}

std::vector<render::Material> city_materials(Vec4 tint) {
    art::ArtLibrary& art = play_area_art();
    std::vector<render::Material> m;
    for (int style = 0; style < art::kFacadeStyles; ++style) {
        m.push_back(textured("City_Facade_" + std::to_string(style), art.facade(style)));
        m.back().color = tint;
    }
    m.push_back(textured("City_Roof", art.rooftop_texture()));
    m.back().color = tint;
    m.push_back(plain("City_Props", tint));
    return m;
}

}  // namespace manja::scenes
