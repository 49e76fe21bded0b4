// What the home screen's menus sit on: the play area's rooftops and sky seen from the player's
// roof, with kites of both regional modes drifting on their strings, birds crossing and the sky
// turning slowly.

#include <string>

#include "ambience/bird_fly.hpp"
#include "ambience/moving_bird.hpp"
#include "ambience/rotate_sky.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/sky.hpp"
#include "scenes/home_screen/drifting_kite.hpp"
#include "scenes/home_screen/economy_ui_parts.hpp"
#include "scenes/home_screen/home_screen_parts.hpp"
#include "scenes/home_screen/home_view.hpp"
#include "scenes/play_area/play_area_layout.hpp"
#include "scenes/play_area/play_area_looks.hpp"
#include "scenes/play_area/play_area_parts.hpp"

namespace manja::scenes {

namespace {

struct SkyKite {
    Vec3 at;
    Vec3 hand;  // on a roof of the city
    int mode, design, tail;
    float speed, phase;
};

// Spread over the upper half of the view, above the menus' titles and beside their buttons.
constexpr SkyKite kSkyKites[] = {
    {{-30, 34, 64}, {-12, 2, 24}, 1, 2, 0, 0.21f, 0.0f},
    {{26, 42, 78}, {13, 0, 34}, 2, 4, 1, 0.17f, 1.7f},
    {{-4, 54, 110}, {-20, 4, 62}, 1, 7, 2, 0.13f, 3.1f},
    {{50, 28, 70}, {22, 3, 80}, 2, 9, 3, 0.24f, 4.4f},
    {{-62, 24, 90}, {-20, 4, 62}, 2, 1, 4, 0.19f, 5.2f},
};

void sky_kite(World& w, const SkyKite& k, int n) {
    art::ArtLibrary& art = play_area_art();
    GameObject& kite = w.create("Sky_Kite_" + std::to_string(n));
    kite.transform().set_local_scale(Vec3(layout::kKiteScale * 3.5f));
    auto& body = kite.add_component<render::MeshRenderer>();
    body.mesh = art.kite_mesh();
    const auto& looks = kite_looks(k.mode);
    body.materials = {looks[static_cast<std::size_t>(k.design) % looks.size()],
                      plain("Kite_Spine", {1, 1, 1, 1})};
    GameObject& tail = w.create("Tail", &kite.transform());
    auto& tail_look = tail.add_component<render::MeshRenderer>();
    tail_look.mesh = art.tail_mesh(k.tail);
    tail_look.materials = {textured("Tail_" + std::to_string(k.tail), art.tail_picture(k.tail))};

    auto& line = kite.add_component<render::LineRenderer>();
    line.start_width = 0.05f;
    line.end_width = 0.12f;
    line.set_colors({0.95f, 0.9f, 0.85f, 0.9f}, {0.95f, 0.9f, 0.85f, 0.9f});
    auto& drift = kite.add_component<DriftingKite>();
    drift.anchor = k.at;
    drift.hand = k.hand + Vec3(0, 1, 0);
    drift.speed = k.speed;
    drift.phase = k.phase;
    drift.string = &line;
}

// A ring of rooftops between the player's street and the far skyline, so the view over the
// roof is a city and not an empty plain. Sizes and places follow a fixed pattern.
void rooftops(World& w) {
    art::ArtLibrary& art = play_area_art();
    constexpr float kStreet = -12;  // the ground's top
    constexpr int kBlocks = 22;
    for (int i = 0; i < kBlocks; ++i) {
        const float u = static_cast<float>(i) / (kBlocks - 1);
        const float x = -190 + 380 * u + static_cast<float>((i * 37) % 11) - 5;
        const float z = 110 + static_cast<float>((i * 53) % 7) * 22;
        const float height = 14 + static_cast<float>((i * 29) % 9) * 3;
        const Vec3 size{18 + static_cast<float>((i * 17) % 5) * 3, height, 18};
        GameObject& b = w.create("Rooftop_" + std::to_string(i + 1));
        b.transform().set_position({x, kStreet + height * 0.5f, z});
        auto& r = b.add_component<render::MeshRenderer>();
        r.mesh = box(size, 0.25f);
        render::Material wall = textured("Rooftop_Facade", art.facade(i % 4));
        const float tint = 0.86f + 0.035f * static_cast<float>(i % 4);
        wall.color = {tint, tint * 0.95f, tint * 0.9f, 1};
        r.materials = {wall};
    }
}

void birds(World& w) {
    art::ArtLibrary& art = play_area_art();
    const render::Material look = plain("Bird", {0.12f, 0.11f, 0.1f, 1});
    // Lanes across the view at the kites' distances; they turn at the ends of their lanes.
    const struct {
        Vec3 at;
        float yaw, speed;
    } lanes[] = {{{-60, 26, 80}, 90, 7}, {{40, 34, 110}, -90, 9}, {{-120, 20, 70}, 90, 6}};
    int n = 0;
    for (const auto& l : lanes) {
        GameObject& bird = w.create("Bird_" + std::to_string(++n));
        bird.transform().set_position(l.at);
        bird.transform().set_euler_angles({0, l.yaw, 0});
        bird.transform().set_local_scale(Vec3(1.2f));
        auto& r = bird.add_component<render::MeshRenderer>();
        r.mesh = art.bird(n % 2 == 0);
        r.materials = {look};
        bird.add_component<ambience::BirdFly>().speed = l.speed;
    }
}

// Each environment's sky turns slowly, starting from its plain look or its panorama.
void turn_skies(World& w) {
    GameObject* env = economy::find_any(w, "Environment");
    if (!env) return;
    int variant = 0;
    for (Transform* v : env->transform().children()) {
        Transform* s = v->find("Sky");
        auto* sky = s ? s->game_object().get_component<render::Sky>() : nullptr;
        if (!sky) continue;
        auto& turn = s->game_object().add_component<ambience::RotateSky>();
        turn.sky = sky;
        render::SkyMaterial panorama = sky->material;
        panorama.panorama = play_area_art().sky_panorama(variant++);
        turn.All_skybox = {sky->material, panorama};
    }
}

}  // namespace

void build_home_backdrop(World& w, GameObject& camera_object) {
    build_play_area_city(w);
    // The roofs' kite spawners only fly kites in a match.
    for (const layout::Roof& roof : layout::kRoofs) {
        if (GameObject* s = economy::find_any(w, roof.spawner)) s->set_active(false);
    }
    turn_skies(w);
    rooftops(w);
    int n = 0;
    for (const SkyKite& k : kSkyKites) sky_kite(w, k, ++n);
    birds(w);

    // Standing on the player's roof, looking up over the rooftops into the kites' sky.
    camera_object.transform().set_position(kHomeCameraAt);
    camera_object.transform().look_at(kHomeCameraLooksAt);
    auto& camera = camera_object.add_component<render::Camera>();
    camera.field_of_view = 60;
    camera.far_plane = 2000;
}

}  // namespace manja::scenes
