/*
 * Builds the solid and visible surroundings of the match: the street, the player's building, a
 * block and a kite spawner for each roof, and alternative skies with the city lit to suit.
 * Collision and looks are kept apart, since the roof blocks have colliders but no renderer, while
 * the city meshes are drawn without colliders. A change to a roof's position or size in the layout
 * therefore has to agree with the city meshes. The surroundings are built inactive and handed to
 * Random_Environment.
 */
#include <string>

#include "kite/kite_spawner.hpp"
#include "kite/random_environment.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/lighting.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/sky.hpp"
#include "scenes/play_area/city_around.hpp"
#include "scenes/play_area/computer_kite_template.hpp"
#include "scenes/play_area/play_area_layout.hpp"
#include "scenes/play_area/play_area_looks.hpp"
#include "scenes/play_area/play_area_parts.hpp"

namespace manja::scenes {

namespace {

// A solid block the kites land on: roofs and the street are all "Ground". The city draws the
// roofs; the street draws itself.
GameObject& block(World& w, const std::string& name, Vec3 centre, Vec3 size,
                  Transform* parent = nullptr) {
    GameObject& o = w.create(name, parent);
    o.set_tag("Ground");
    o.transform().set_position(centre);
    o.add_component<BoxCollider>().set_size(size);
    return o;
}

// One row of settings for a look. Besides these values, a look's position in the table picks its
// city meshes.
struct Variant {
    const char* name;
    render::SkyVariant sky;
    Vec3 sun_angles;
    Vec3 sun_colour;
    Vec4 light;  // over the city's own colours
    Vec3 ambient_sky, ambient_ground;
    float fog_start, fog_end;
};

// Each variant's sky, sun, air and the city in its light.
void dress(World& w, GameObject& variant, const Variant& v, int look) {
    GameObject& sky = w.create("Sky", &variant.transform());
    sky.add_component<render::Sky>().material = render::sky_preset(v.sky);
    auto& air = sky.add_component<render::Atmosphere>();
    air.ambient_sky = v.ambient_sky;
    air.ambient_ground = v.ambient_ground;
    air.fog_start = v.fog_start;
    air.fog_end = v.fog_end;
    // The one air setting that isn't in Variant, so the looks share it.
    air.fog_max = 0.92f;
    GameObject& sun = w.create("Sun", &variant.transform());
    sun.transform().set_euler_angles(v.sun_angles);
    sun.add_component<render::SunLight>().color = v.sun_colour;

    const CityMeshes& city = city_around(look);
    GameObject& houses = w.create("City", &variant.transform());
    // Puts the houses' origin at the street's upper face: centre height plus half the thickness.
    // With a centre at -1 and a thickness of 2, that gives 0.
    houses.transform().set_position({0, layout::kGroundCentre.y + layout::kGroundSize.y * 0.5f, 0});
    const auto show = [&](const std::string& name, std::shared_ptr<const art::MeshData> mesh,
                          bool shadows) {
        GameObject& part = w.create(name, &houses.transform());
        auto& r = part.add_component<render::MeshRenderer>();
        // The mesh parameter is a shared_ptr taken by value, so this moves the local copy and the
        // CityMeshes entry keeps its own.
        r.mesh = std::move(mesh);
        r.materials = city_materials(v.light);
        r.cast_shadows = shadows;
    };
    show("City_Home", city.home, true);
    show("City_Near", city.near, true);
    // Names count from 1 while the index counts from 0, so far[0] becomes City_Far_1. These
    // distant parts cast no shadows.
    for (std::size_t i = 0; i < city.far.size(); ++i) {
        show("City_Far_" + std::to_string(i + 1), city.far[i], false);
    }
}

}  // namespace

void build_play_area_city(World& w) {
    art::ArtLibrary& art = play_area_art();
    GameObject& ground = block(w, "Ground", layout::kGroundCentre, layout::kGroundSize);
    auto& street = ground.add_component<render::MeshRenderer>();
    street.mesh = box(layout::kGroundSize);
    street.materials = {textured("Street", art.ground_texture(), Vec2(layout::kGroundSize.x / 12))};
    street.materials.front().color = {0.72f, 0.7f, 0.68f, 1};
    block(w, "Player_Building", layout::kPlayerBuildingCentre, layout::kPlayerBuildingSize);

    for (const layout::Roof& roof : layout::kRoofs) {
        // The layout gives the top of a roof, but block() wants the centre. A top at 20 with a
        // height of 8 gives a centre at 16, which puts the upper face back at 20.
        const Vec3 centre = roof.top - Vec3(0, roof.size.y * 0.5f, 0);
        block(w, std::string(roof.spawner) + "_Building", centre, roof.size);
        GameObject& s = w.create(roof.spawner);
        s.transform().set_position(roof.top);
        // The yaw turns the spawner alone; the block keeps its own orientation.
        s.transform().set_euler_angles({0, roof.yaw, 0});
        auto& spawner = s.add_component<kite::Kite_Spawner>();
        spawner.Kite_Prefeb = kComputerKiteTemplate;
        spawner.kite_name = roof.kite;
    }

    GameObject& env = w.create("Environment");
    auto& chooser = env.add_component<kite::Random_Environment>();
    const Variant variants[] = {
        {"Environment_Day",
         render::SkyVariant::ClearDay,
         {42, -35, 0},
         {1, 0.96f, 0.88f},
         {1, 1, 1, 1},
         {0.55f, 0.62f, 0.75f},
         {0.36f, 0.32f, 0.28f},
         90,
         520},
        {"Environment_Dusk",
         render::SkyVariant::Evening,
         {14, -60, 0},
         {1, 0.72f, 0.48f},
         {1, 0.86f, 0.8f, 1},
         {0.5f, 0.45f, 0.55f},
         {0.32f, 0.24f, 0.2f},
         70,
         460},
        {"Environment_Festival",
         render::SkyVariant::Overcast,
         {35, 20, 0},
         {1, 0.92f, 0.8f},
         {1, 1, 1, 1},
         {0.62f, 0.64f, 0.7f},
         {0.38f, 0.34f, 0.3f},
         80,
         480},
    };
    // Counts along with the table: Day gets city_around(0), Dusk 1 and Festival 2. Reordering the
    // rows changes which city each look receives.
    int look = 0;
    for (const Variant& v : variants) {
        GameObject& o = w.create(v.name, &env.transform());
        dress(w, o, v, look++);
        // Nothing here switches a look on again. The list stores the object's address, so the
        // object must live as long as the chooser uses it.
        o.set_active(false);
        chooser.All_Obj.push_back(&o);
    }
}

}  // namespace manja::scenes
