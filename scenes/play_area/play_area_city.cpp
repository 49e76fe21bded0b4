#include <string>

#include "kite/kite_spawner.hpp"
#include "kite/random_environment.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/lighting.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/sky.hpp"
#include "scenes/play_area/computer_kite_template.hpp"
#include "scenes/play_area/play_area_layout.hpp"
#include "scenes/play_area/play_area_looks.hpp"
#include "scenes/play_area/play_area_parts.hpp"

namespace manja::scenes {

namespace {

// Facades tile every four units.
constexpr float kFacadeTiling = 0.25f;

// A solid block the kites land on: roofs and the street are all "Ground".
GameObject& block(World& w, const std::string& name, Vec3 centre, Vec3 size, render::Material look,
                  Transform* parent = nullptr) {
    GameObject& o = w.create(name, parent);
    o.set_tag("Ground");
    o.transform().set_position(centre);
    o.add_component<BoxCollider>().set_size(size);
    auto& r = o.add_component<render::MeshRenderer>();
    r.mesh = box(size, kFacadeTiling);
    r.materials = {std::move(look)};
    return o;
}

render::Material facade(int style, Vec4 tint) {
    render::Material m = textured("Facade_" + std::to_string(style), play_area_art().facade(style));
    m.color = tint;
    return m;
}

struct Variant {
    const char* name;
    render::SkyVariant sky;
    Vec3 sun_angles;
    Vec3 sun_colour;
    Vec4 wall, accent;
};

// Far buildings that only dress the skyline, in the variant's palette, with its sky and sun.
void dress(World& w, GameObject& variant, const Variant& v) {
    GameObject& sky = w.create("Sky", &variant.transform());
    sky.add_component<render::Sky>().material = render::sky_preset(v.sky);
    auto& air = sky.add_component<render::Atmosphere>();
    air.fog_start = 120;
    air.fog_end = 900;
    GameObject& sun = w.create("Sun", &variant.transform());
    sun.transform().set_euler_angles(v.sun_angles);
    sun.add_component<render::SunLight>().color = v.sun_colour;

    constexpr int kBuildings = 12;
    for (int i = 0; i < kBuildings; ++i) {
        const float x = -220.0f + 40.0f * static_cast<float>(i);
        const float height = 20.0f + static_cast<float>((i * 7) % 5) * 6.0f;
        const Vec3 size{24, height, 24};
        GameObject& b = w.create("Skyline_" + std::to_string(i + 1), &variant.transform());
        b.transform().set_position({x, -12 + height * 0.5f, 300 + static_cast<float>(i % 3) * 40});
        auto& r = b.add_component<render::MeshRenderer>();
        r.mesh = box(size, kFacadeTiling);
        r.materials = {facade(i % 4, i % 2 == 0 ? v.wall : v.accent)};
    }
}

}  // namespace

void build_play_area_city(World& w) {
    art::ArtLibrary& art = play_area_art();
    GameObject& ground =
        block(w, "Ground", layout::kGroundCentre, layout::kGroundSize,
              textured("Street", art.ground_texture(), Vec2(layout::kGroundSize.x / 8)));
    ground.get_component<render::MeshRenderer>()->mesh = box(layout::kGroundSize);
    block(w, "Player_Building", layout::kPlayerBuildingCentre, layout::kPlayerBuildingSize,
          facade(0, {1, 0.92f, 0.85f, 1}));

    int style = 1;
    for (const layout::Roof& roof : layout::kRoofs) {
        const Vec3 centre = roof.top - Vec3(0, roof.size.y * 0.5f, 0);
        block(w, std::string(roof.spawner) + "_Building", centre, roof.size,
              facade(style++ % 4, {0.95f, 0.9f, 0.95f, 1}));
        GameObject& s = w.create(roof.spawner);
        s.transform().set_position(roof.top);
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
         {45, -30, 0},
         {1, 0.96f, 0.88f},
         {1, 0.95f, 0.88f, 1},
         {0.85f, 0.9f, 1, 1}},
        {"Environment_Dusk",
         render::SkyVariant::Evening,
         {12, -60, 0},
         {1, 0.7f, 0.45f},
         {0.9f, 0.75f, 0.75f, 1},
         {1, 0.8f, 0.6f, 1}},
        {"Environment_Festival",
         render::SkyVariant::Overcast,
         {35, 20, 0},
         {1, 0.92f, 0.8f},
         {1, 0.85f, 0.55f, 1},
         {1, 0.7f, 0.8f, 1}},
    };
    for (const Variant& v : variants) {
        GameObject& o = w.create(v.name, &env.transform());
        dress(w, o, v);
        o.set_active(false);
        chooser.All_Obj.push_back(&o);
    }
}

}  // namespace manja::scenes
