// What keeps the play area alive around the fight: birds and planes crossing the sky, other
// flyers' kites over the far roofs, the sky turning, arrows over the rival roofs pointing at the
// player's kite, the level strip and the camera that circles the player when the game is over.

#include <string>

#include "ambience/auto_scrolling.hpp"
#include "ambience/bird_fly.hpp"
#include "ambience/canvas_look_at.hpp"
#include "ambience/moving_bird.hpp"
#include "ambience/orbit_around_camera.hpp"
#include "ambience/rotate_sky.hpp"
#include "ambience/rotators.hpp"
#include "ambience/texture_scroll.hpp"
#include "kite/rotation_kite_loop.hpp"
#include "platform/core/world.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/primitives.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/widgets.hpp"
#include "scenes/play_area/play_area_icons.hpp"
#include "scenes/play_area/play_area_layout.hpp"
#include "scenes/play_area/play_area_looks.hpp"
#include "scenes/play_area/play_area_menus_parts.hpp"
#include "scenes/play_area/wing_flap.hpp"
#include "state/pref_keys.hpp"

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

// Birds beat their wings, each a little out of step with the others.
void flap(GameObject& bird, int n) {
    art::ArtLibrary& art = play_area_art();
    auto& f = bird.add_component<WingFlap>();
    f.wings_up = art.bird(true);
    f.wings_down = art.bird(false);
    f.beats_per_second = 2.5f + 0.3f * static_cast<float>(n % 3);
    f.phase = 0.37f * static_cast<float>(n);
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
        flap(o, n);
    }
    // A flock crossing nearer, just beyond the rival roofs.
    const struct {
        Vec3 at;
        float yaw, speed;
    } near_birds[] = {
        {{-60, 22, 95}, 90, 6},  {{-64, 24, 98}, 90, 6},  {{-57, 25, 101}, 90, 6},
        {{90, 30, 120}, -90, 7}, {{94, 28, 117}, -90, 7},
    };
    for (const auto& b : near_birds) {
        ++n;
        GameObject& o = mesh_object(w, "Bird_" + std::to_string(n), art.bird(n % 2 == 0), bird_look,
                                    b.at, 1.4f);
        o.transform().set_euler_angles({0, b.yaw, 0});
        o.add_component<ambience::BirdFly>().speed = b.speed;
        flap(o, n);
    }
    // A small flock that hovers and bobs over the nearer roofs.
    for (int i = 0; i < 3; ++i) {
        GameObject& o =
            mesh_object(w, "Hover_Bird_" + std::to_string(i + 1), art.bird(i == 1), bird_look,
                        {-30.0f + 25.0f * static_cast<float>(i), 0, 140}, 1.2f);
        flap(o, i);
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

// Other flyers' kites over the far roofs, as on any afternoon of the kite season: high and hazy,
// well beyond the fight, each rocking on its string.
void sky_kites(World& w) {
    art::ArtLibrary& art = play_area_art();
    const auto& papers = kite_looks(2, kComputerKites);
    const render::Material spine = plain("Sky_Kite_Spine", {1, 1, 1, 1});
    const Vec4 thread{0.93f, 0.92f, 0.88f, 0.85f};
    const struct {
        Vec3 at;
        float scale;
    } kites[] = {
        {{-150, 52, 210}, 0.55f}, {{-80, 64, 260}, 0.6f}, {{-20, 78, 300}, 0.6f},
        {{55, 58, 240}, 0.55f},   {{120, 70, 280}, 0.6f}, {{190, 50, 230}, 0.55f},
        {{-210, 44, 170}, 0.5f},  {{240, 62, 320}, 0.6f},
    };
    int n = 0;
    for (const auto& k : kites) {
        ++n;
        GameObject& o = w.create("Sky_Kite_" + std::to_string(n));
        o.transform().set_position(k.at);
        o.transform().set_local_scale(Vec3(k.scale));
        GameObject& paper = w.create("Sky_Kite_Paper", &o.transform());
        paper.transform().set_local_euler_angles({0, -180, 0});
        auto& r = paper.add_component<render::MeshRenderer>();
        r.mesh = art.kite_mesh();
        r.materials = {papers[static_cast<std::size_t>(n * 5) % papers.size()], spine};
        paper.add_component<kite::Rotation_Kite_Loop>();
        GameObject& tail = w.create("Sky_Kite_Tail", &paper.transform());
        tail.transform().set_local_position({0, -5, 0});
        auto& t = tail.add_component<render::MeshRenderer>();
        t.mesh = art.tail_mesh(n % kTails);
        t.materials = {
            textured("Sky_Kite_Tail_" + std::to_string(n % kTails), art.tail_picture(n % kTails))};
        // The string runs down and away to a roof further out.
        GameObject& string = w.create("Sky_Kite_String_" + std::to_string(n));
        auto& line = string.add_component<render::LineRenderer>();
        const float side = k.at.x < 0 ? -1.0f : 1.0f;
        line.set_positions(k.at - Vec3(0, 4.5f * k.scale, 0),
                           {k.at.x + side * 30, layout::kGroundCentre.y + 20, k.at.z + 90});
        line.set_colors(thread, thread);
        line.start_width = line.end_width = 0.08f;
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

// The level strip of the levels mode, along the top of the objective card: the current level
// in the middle, its neighbours running off under the strip's ends. It belongs to the card, so
// it shows and hides with it and never lies over the controls of the play.
constexpr float kBadgePitch = 560;  // the scroll table's distance from one level to the next
constexpr float kStripWidth = 1200;
constexpr Vec2 kBadge{400, 90};

GameObject* objective_card(World& w) {
    for (const auto& o : w.objects()) {
        if (o->name() == "Info_Can" && !o->destroy_pending()) return o.get();
    }
    return nullptr;
}

void level_strip(World& w) {
    const auto* prefs = w.services().find<prefs::PrefStore>();
    if (!prefs || pref::MODE_SELECT.get(*prefs) != 2) return;
    GameObject* card = objective_card(w);
    if (!card) return;
    GameObject& can = widgets::placed(w, "Level_Panel_Can", card->transform(), {0.5f, 1},
                                      {kStripWidth, 110}, {0, -24});
    can.add_component<ui::RectMask>();
    auto& back = can.add_component<ui::Image>();
    back.color = {0.03f, 0.05f, 0.1f, 0.85f};
    back.raycast_target = false;
    GameObject& panel = w.create("Level_Panel", &can.transform());
    auto& strip = panel.add_component<ui::RectTransform>();
    strip.set_anchors({0, 0}, {1, 1});
    strip.pivot = {0, 0.5f};
    strip.size_delta = {15 * kBadgePitch, 0};
    // Placed so that the table's scroll brings the current level to the middle (the first and
    // the last stop short of it, at the strip's ends).
    const float first = kStripWidth * 0.5f - 495 - kBadge.x * 0.5f;
    const int current = pref::LVL_NO.get(*prefs);
    for (int level = 1; level <= 15; ++level) {
        GameObject& badge =
            widgets::placed(w, "Level_" + std::to_string(level), panel.transform(), {0, 0.5f},
                            kBadge, {first + kBadgePitch * static_cast<float>(level - 1), 0});
        auto& look = badge.add_component<ui::Image>();
        look.color = level == current  ? Vec4(1, 0.78f, 0.2f, 0.95f)
                     : level < current ? Vec4(0.15f, 0.45f, 0.5f, 0.85f)
                                       : Vec4(0.1f, 0.13f, 0.2f, 0.85f);
        look.raycast_target = false;
        GameObject& number = w.create("Number", &badge.transform());
        number.add_component<ui::RectTransform>().stretch();
        auto& t = number.add_component<ui::Text>(std::to_string(level));
        t.font_size = 56;
        t.alignment = ui::TextAnchor::MiddleCenter;
        t.color = level == current ? Vec4(0.12f, 0.08f, 0.02f, 1) : Vec4(1, 1, 1, 0.9f);
    }
    auto& scroll = can.add_component<ambience::AutoScrolling>();
    scroll.Level_Panel = &strip;
    scroll.Scrolling_Value = kStripWidth;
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
    sky_kites(w);
    turning_skies(w);
    roof_arrows(w);
    level_strip(w);
    game_over_camera(w);
}

}  // namespace manja::scenes
