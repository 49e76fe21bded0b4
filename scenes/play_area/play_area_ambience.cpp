// What keeps the play area alive around the fight: birds and planes crossing the sky, the sky
// turning, arrows over the rival roofs pointing at the player's kite, the level strip and the
// camera that circles the player when the game is over.

#include <string>

#include "ambience/auto_scrolling.hpp"
#include "ambience/bird_fly.hpp"
#include "ambience/canvas_look_at.hpp"
#include "ambience/moving_bird.hpp"
#include "ambience/orbit_around_camera.hpp"
#include "ambience/rotate_sky.hpp"
#include "ambience/rotators.hpp"
#include "ambience/texture_scroll.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/primitives.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/play_area/play_area_icons.hpp"
#include "scenes/play_area/play_area_layout.hpp"
#include "scenes/play_area/play_area_looks.hpp"
#include "scenes/play_area/play_area_menus_parts.hpp"

namespace manja::scenes {

namespace {

GameObject& mesh_object(World& w, const std::string& name,
                        std::shared_ptr<const art::MeshData> mesh, render::Material look,
                        Vec3 position, float scale) {
    GameObject& o = w.create(name);
    o.transform().set_position(position);
    o.transform().set_local_scale(Vec3(scale));
    auto& r = o.add_component<render::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.materials = {std::move(look)};
    return o;
}

void birds_and_planes(World& w) {
    art::ArtLibrary& art = play_area_art();
    const render::Material bird_look = plain("Bird", {0.15f, 0.13f, 0.12f, 1});
    // Birds shuttle across the lane in front of the player, at kite heights further out.
    const struct {
        Vec3 at;
        float yaw, speed;
    } birds[] = {
        {{-120, 40, 220}, 90, 9},  {{60, 55, 260}, -90, 11}, {{200, 35, 320}, -90, 8},
        {{-250, 70, 380}, 90, 12}, {{10, 85, 420}, 90, 10},
    };
    int n = 0;
    for (const auto& b : birds) {
        ++n;
        GameObject& o = mesh_object(w, "Bird_" + std::to_string(n), art.bird(n % 2 == 0), bird_look,
                                    b.at, 1.5f);
        o.transform().set_euler_angles({0, b.yaw, 0});
        o.add_component<ambience::BirdFly>().speed = b.speed;
    }
    // A small flock that hovers and bobs over the nearer roofs.
    for (int i = 0; i < 3; ++i) {
        GameObject& o =
            mesh_object(w, "Hover_Bird_" + std::to_string(i + 1), art.bird(i == 1), bird_look,
                        {-30.0f + 25.0f * static_cast<float>(i), 0, 140}, 1.2f);
        auto& bob = o.add_component<ambience::MovingBird>();
        bob.amplitude = 3 + static_cast<float>(i);
        bob.verticalSpeed = 0.6f + 0.2f * static_cast<float>(i);
        // Bobbing is about its own height: the component sets y from zero.
        o.transform().set_position({o.transform().position().x, 30, 140});
    }
    // Planes fly their long lane high up, back and forth.
    const render::Material plane_look = plain("Plane", {0.92f, 0.93f, 0.96f, 1});
    for (int i = 0; i < 2; ++i) {
        GameObject& o = mesh_object(
            w, "Plane_" + std::to_string(i + 1), art.plane(), plane_look,
            {-500.0f + 200.0f * static_cast<float>(i), 160.0f + 40.0f * i, 700.0f + 150.0f * i}, 4);
        o.transform().set_euler_angles({0, i == 0 ? 90.0f : -90.0f, 0});
        auto& fly = o.add_component<ambience::BirdFly>();
        fly.NEW_Plane = true;
        fly.speed = 40;
    }
}

// Each environment's sky turns; it starts as its plain look or its painted panorama.
void turning_skies(World& w) {
    GameObject* env = w.find("Environment");
    if (!env) return;
    art::ArtLibrary& art = play_area_art();
    for (Transform* variant : env->transform().children()) {
        Transform* sky_object = variant->find("Sky");
        auto* sky = sky_object ? sky_object->game_object().get_component<render::Sky>() : nullptr;
        if (!sky) continue;
        auto& turn = sky_object->game_object().add_component<ambience::RotateSky>();
        turn.sky = sky;
        render::SkyMaterial painted = sky->material;
        painted.name += "_Panorama";
        painted.panorama = art.sky_panorama(static_cast<int>(variant->sibling_index()));
        turn.All_skybox = {sky->material, painted};
    }
}

// Arrows over the rival roofs, turned towards the player's kite, their stripes running.
void roof_arrows(World& w) {
    auto quad = std::make_shared<const art::MeshData>(render::billboard_quad({3, 1.5f}));
    for (const layout::Roof& roof : layout::kRoofs) {
        render::Material look = textured(std::string(roof.spawner) + "_Arrow",
                                         control_icon(ControlIcon::ArrowRight), {2, 1});
        look.color = {1, 0.85f, 0.2f, 1};
        look.unlit = true;
        look.transparent = true;
        GameObject& o = mesh_object(w, std::string(roof.spawner) + "_Arrow", quad, look,
                                    roof.top + Vec3(0, 4, 0), 1);
        o.add_component<ambience::CanvasLookAt>();
        o.add_component<ambience::ArrowOffSet>();
    }
}

// The level strip at the foot of the screen in the levels mode, scrolled to the current level.
void level_strip(World& w) {
    const auto* prefs = w.services().find<prefs::PrefStore>();
    if (!prefs || prefs->get_int("MODE_SELECT") != 2) return;
    GameObject& can = w.create("Level_Panel_Can");
    can.add_component<ui::Canvas>().sort_order = 2;
    GameObject& view = w.create("Level_View", &can.transform());
    view.add_component<ui::RectTransform>().place({0.5f, 0}, {1200, 90}, {0, 50});
    GameObject& panel = w.create("Level_Panel", &view.transform());
    auto& strip = panel.add_component<ui::RectTransform>();
    strip.set_anchors({0, 0}, {1, 1});
    strip.pivot = {0, 0.5f};
    strip.size_delta = {7000, 0};
    for (int level = 1; level <= 15; ++level) {
        GameObject& badge = w.create("Level_" + std::to_string(level), &panel.transform());
        badge.add_component<ui::RectTransform>().place(
            {0, 0.5f}, {520, 80}, {290 + 560.0f * static_cast<float>(level - 1), 0});
        badge.add_component<ui::Image>().color = level == prefs->get_int("LVL_NO")
                                                     ? Vec4(1, 0.8f, 0.2f, 0.9f)
                                                     : Vec4(0.05f, 0.08f, 0.14f, 0.6f);
        GameObject& number = w.create("Number", &badge.transform());
        number.add_component<ui::RectTransform>().stretch();
        auto& t = number.add_component<ui::Text>(std::to_string(level));
        t.font_size = 52;
        t.alignment = ui::TextAnchor::MiddleCenter;
    }
    auto& scroll = can.add_component<ambience::AutoScrolling>();
    scroll.Level_Panel = &strip;
}

// Circles the player when the game is over; the end sequence switches it on and off. The play
// controller's camera gets the motion when it has one; otherwise the scene gets its own.
void game_over_camera(World& w) {
    for (const auto& o : w.objects()) {
        if (o->name() != "Gameover_Camera_Obj" || o->destroy_pending()) continue;
        if (!o->get_component<ambience::OrbitAroundCamera>()) {
            o->add_component<ambience::OrbitAroundCamera>();
        }
        return;
    }
    GameObject& cam = w.create("Gameover_Camera_Obj");
    cam.transform().set_position(layout::kViewPosition + Vec3(0, 3, -7));
    cam.add_component<render::Camera>().depth = 2;
    cam.add_component<ambience::OrbitAroundCamera>();
    cam.set_active(false);
}

}  // namespace

void build_play_area_ambience(World& w) {
    birds_and_planes(w);
    turning_skies(w);
    roof_arrows(w);
    level_strip(w);
    game_over_camera(w);
}

}  // namespace manja::scenes
