/*
 * Dresses the Sandbox: it adds light, sky and camera, gives bodies to the objects handed in, and
 * creates the city, the kites and their strings. Small helpers wrap meshes and pictures in shared
 * pointers, make materials and attach renderers, and the larger builders are put together from
 * these. Meshes and textures used many times are made once per build and shared between renderers.
 * Motion is left to components attached here, which get their links, such as a kite's line or a
 * burst's counter, as plain pointers. The two kites that the HUD works with are returned.
 */
#include "scenes/sandbox/sandbox_look.hpp"

#include <cstdint>
#include <memory>

#include "platform/art/kite_design.hpp"
#include "platform/art/kite_picture.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/lighting.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/render/primitives.hpp"
#include "platform/render/sky.hpp"
#include "scenes/sandbox/sandbox_motion.hpp"
#include "scenes/sandbox/sandbox_parts.hpp"
#include "scenes/sandbox/sandbox_textures.hpp"

namespace manja::scenes {
namespace {

using render::Material;
using render::MeshRenderer;
using MeshPtr = std::shared_ptr<const art::MeshData>;
using ImagePtr = std::shared_ptr<const art::Image>;

// Street level below the roofs.
constexpr float kStreet = -30;

// Takes the mesh by value and moves it into a read-only shared block, so many renderers can use
// one copy and none of them can change it.
MeshPtr share(art::MeshData m) {
    return std::make_shared<const art::MeshData>(std::move(m));
}
ImagePtr share(art::Image i) {
    return std::make_shared<const art::Image>(std::move(i));
}

// Without a texture the surface shows the plain colour. The scale is how often the picture repeats
// across the surface, not its size in metres.
Material material(Vec4 color, ImagePtr texture = nullptr, Vec2 scale = Vec2(1)) {
    Material m;
    m.color = color;
    m.texture = std::move(texture);
    m.texture_scale = scale;
    return m;
}

// Adds a new renderer on each call, so call it once per object. Shadows are off unless asked for,
// which keeps the many city boxes out of shadow casting.
MeshRenderer& show(GameObject& o, MeshPtr mesh, Material m, bool shadows = false) {
    auto& r = o.add_component<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.materials = {std::move(m)};
    r.cast_shadows = shadows;
    return r;
}

// The position is relative to the parent; with a null parent it is the place in the world, as the
// roof furniture uses it.
GameObject& part(World& w, const char* name, Transform* parent, Vec3 local) {
    GameObject& o = w.create(name, parent);
    o.transform().set_local_position(local);
    return o;
}

// Small deterministic numbers for the city's layout.
class Dice {
  public:
    // The same seed gives the same run of numbers, so a layout depends only on the seed and on the
    // order of the calls.
    explicit Dice(std::uint32_t seed) : s_(seed) {}
    float next() {
        // Unsigned arithmetic wraps at 32 bits, which this generator relies on. The upper 24 bits
        // are used, which a float holds exactly, so the result is at least 0 and below 1. From a
        // state of 0, the next state is 1013904223, its upper bits are 3960563, and the result is
        // about 0.236.
        s_ = s_ * 1664525u + 1013904223u;
        return float(s_ >> 8) / float(1u << 24);
    }
    // Scales one draw into the span from a to b: a draw of 0.236 in range(17, 25) gives about
    // 18.9.
    float range(float a, float b) { return a + (b - a) * next(); }

  private:
    std::uint32_t s_;
};

// The initialisers run once for each SharedArt, so one instance is passed around by reference.
// Renderers hold shared pointers to its parts, so these outlive the instance itself.
struct SharedArt {
    MeshPtr cube = share(render::box_mesh());
    MeshPtr tank = share(render::cylinder_mesh(1, 1, 18));
    ImagePtr facade = share(sandbox_facade(3));
    ImagePtr concrete = share(sandbox_concrete(5));
};

// building() picks from this table with a literal 8, so change that number along with the table.
// Entries 0, 1 and 3 are also used directly, for the flyer's block, the stair hut and the rival's
// block.
const Vec4 kFacadeColours[] = {
    {0.96f, 0.86f, 0.66f, 1}, {0.93f, 0.72f, 0.64f, 1}, {0.98f, 0.95f, 0.88f, 1},
    {0.72f, 0.84f, 0.9f, 1},  {0.8f, 0.9f, 0.78f, 1},   {0.95f, 0.8f, 0.5f, 1},
    {0.85f, 0.78f, 0.88f, 1}, {0.9f, 0.9f, 0.9f, 1},
};

// One building: a facade box from the street up to `top`, a roof slab, a parapet, and now and
// then a water tank.
void building(World& w, Transform* city, const SharedArt& art, Vec3 centre, Vec2 size, float top,
              Dice& dice, bool details) {
    // The box mesh is scaled about its centre, so the centre goes halfway up. With top at 5, h is
    // 35 and the centre lies at -12.5, which puts the base at -30 on the street.
    const float h = top - kStreet;
    GameObject& b = part(w, "Building", city, {centre.x, kStreet + h * 0.5f, centre.z});
    b.transform().set_local_scale({size.x, h, size.y});
    const Vec4 tint = kFacadeColours[int(dice.next() * 8) % 8];
    // One repeat of the facade covers 3.2 m by 3 m, so windows keep their size on any building: a
    // front 19.2 m wide gets 6 repeats.
    show(b, art.cube, material(tint, art.facade, {size.x / 3.2f, h / 3.0f}));

    // The slab is 0.2 m thick and centred 0.1 m above top, so it rests on the box. It sticks out
    // 0.1 m on each side.
    GameObject& roof = part(w, "Roof", city, {centre.x, top + 0.1f, centre.z});
    roof.transform().set_local_scale({size.x + 0.2f, 0.2f, size.y + 0.2f});
    show(roof, art.cube, material(Vec4(0.78f, 0.76f, 0.73f, 1), art.concrete, size / 8.0f));
    // Leaving here also skips the draws below, so changing which buildings get details shifts the
    // numbers, and with them the shapes, of the buildings after them.
    if (!details) return;
    if (dice.next() < 0.55f) {
        // The tank stays within 0.3 of the size from the centre, so on a 20 m roof it is at most 6
        // m off and clear of the edge. It starts at top + 0.2, the upper face of the slab.
        GameObject& tank = part(w, "Tank", city,
                                {centre.x + dice.range(-0.3f, 0.3f) * size.x, top + 0.2f,
                                 centre.z + dice.range(-0.3f, 0.3f) * size.y});
        tank.transform().set_local_scale({1.3f, 2.0f, 1.3f});
        show(tank, art.tank, material(Vec4(0.12f, 0.12f, 0.13f, 1)));
    }
    if (dice.next() < 0.5f) {
        // The hut is 2.6 m high and centred 1.4 m above top, so its foot is sunk 0.1 m into the
        // slab and shows no gap.
        GameObject& hut = part(w, "StairHut", city,
                               {centre.x - size.x * 0.25f, top + 1.4f, centre.z + size.y * 0.2f});
        hut.transform().set_local_scale({3, 2.6f, 3.4f});
        show(hut, art.cube, material(tint * 0.92f, art.concrete, Vec2(0.5f)));
    }
}

void build_city(World& w, const SharedArt& art) {
    GameObject& city = w.create("City");
    Dice dice(20240611);
    constexpr float kCell = 30;
    for (int gz = -3; gz <= 12; ++gz) {
        for (int gx = -8; gx <= 8; ++gx) {
            // The nearest building centres left are about 60 m out along an axis. Less 3 m of
            // shift and 12.5 m of half width, that keeps them at least 44.5 m from the middle,
            // clear of the roof's 20 m.
            if (gx >= -1 && gx <= 1 && gz >= -1 && gz <= 1) continue;  // the flyer's block
            // Braces evaluate their parts from left to right, so the draws always come in the same
            // order. As arguments of an ordinary call in parentheses, their order could differ
            // between compilers.
            const Vec3 c{gx * kCell + dice.range(-3, 3), 0, gz * kCell + dice.range(-3, 3)};
            const Vec2 size{dice.range(17, 25), dice.range(17, 25)};
            // Roofs lie between -14 and 9 in the near rows. Rows from 7 on are raised by 6, to
            // between -8 and 15, and those same rows get no roof details.
            const float top = dice.range(-14, 9) + (gz > 6 ? 6.0f : 0.0f);
            building(w, &city.transform(), art, c, size, top, dice, gz < 7 && std::abs(gx) < 6);
        }
    }
    GameObject& street = part(w, "Street", &city.transform(), {0, kStreet, 150});
    show(street, share(render::ground_quad({1400, 1400}, {1, 1})),
         material(Vec4(0.36f, 0.34f, 0.33f, 1)));
}

// A diamond fighter kite: the paper (picture fills the diamond corner to corner), spine and bow
// sticks, and a tail. Its paper faces -Z, towards the flyer.
GameObject& kite(World& w, const char* name, ImagePtr paper, Vec4 tail_colour, float size = 3.5f) {
    GameObject& k = w.create(name);
    k.transform().set_local_scale(Vec3(size));
    // Four corners and two triangles that share the spine from top to bottom. The picture's v runs
    // downwards, 0 at the top corner and 1 at the bottom. At the default size of 3.5 the diamond
    // is 3.5 m wide and 3.85 m high.
    art::MeshData diamond;
    const Vec3 n(0, 0, -1);
    diamond.vertices = {{{0, 0.55f, 0}, n, {0.5f, 0}, Vec4(1)},
                        {{0.5f, 0.02f, 0}, n, {1, 0.5f}, Vec4(1)},
                        {{0, -0.55f, 0}, n, {0.5f, 1}, Vec4(1)},
                        {{-0.5f, 0.02f, 0}, n, {0, 0.5f}, Vec4(1)}};
    diamond.indices = {0, 1, 2, 0, 2, 3};
    show(k, share(std::move(diamond)), material(Vec4(1), std::move(paper)), true);

    // The sticks sit slightly towards +Z, behind the paper as the flyer sees it. Spine and bow are
    // merged into one mesh, so they need one object and one renderer.
    GameObject& sticks = part(w, "Sticks", &k.transform(), {0, 0, 0.01f});
    art::MeshData frame = render::box_mesh({0.018f, 1.1f, 0.012f});
    render::append_mesh(frame, render::box_mesh({1.0f, 0.016f, 0.012f}), {0, 0.14f, 0});
    show(sticks, share(std::move(frame)), material(Vec4(0.55f, 0.38f, 0.2f, 1)));

    // The tail starts at the diamond's lower corner, 0.55 below the centre. As a child of the kite
    // it takes on the kite's scale and swings with it.
    GameObject& tail = part(w, "Tail", &k.transform(), {0, -0.55f, 0});
    art::MeshData strip;
    constexpr int kSegments = 6;
    // Seven rows of two vertices bound the six segments, hence <= here and < in the index loop.
    // The half width grows from 0.06 to 0.16.
    for (int i = 0; i <= kSegments; ++i) {
        const float t = float(i) / kSegments;
        const float half = 0.06f + 0.1f * t;  // the tail widens into its tassel
        const float y = -0.45f * t;
        strip.vertices.push_back({{-half, y, 0.02f * t}, n, {0, t}, Vec4(1)});
        strip.vertices.push_back({{half, y, 0.02f * t}, n, {1, t}, Vec4(1)});
    }
    for (std::uint32_t i = 0; i < kSegments; ++i) {
        // Row i starts at vertex 2i, and the quad joins it to the next row. For i = 1 the
        // triangles are 2, 3, 5 and 2, 5, 4; the last quad starts at 10 and ends at vertex 13, the
        // last one.
        const std::uint32_t a = i * 2;
        strip.indices.insert(strip.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    show(tail, share(std::move(strip)), material(tail_colour));
    return k;
}

// A computer player standing on a roof: legs, a kurta in `cloth`, arms raised to the string.
void flyer(World& w, const SharedArt& art, Vec3 at, float yaw, Vec4 cloth) {
    GameObject& f = w.create("AI_Character");
    f.transform().set_position(at);
    f.transform().set_euler_angles({0, yaw, 0});
    const Vec4 skin(0.72f, 0.52f, 0.38f, 1);
    // Builds one box-shaped body part in the figure's own space, where y = 0 is the sole: the legs
    // are 0.9 high and centred at 0.45. Position and turn of the whole figure come from the parent
    // alone.
    auto limb = [&](const char* name, Vec3 local, Vec3 size, Vec4 colour) {
        GameObject& p = part(w, name, &f.transform(), local);
        p.transform().set_local_scale(size);
        show(p, art.cube, material(colour), true);
    };
    limb("Legs", {0, 0.45f, 0}, {0.42f, 0.9f, 0.25f}, Vec4(0.9f, 0.9f, 0.85f, 1));
    limb("Kurta", {0, 1.2f, 0}, {0.5f, 0.75f, 0.3f}, cloth);
    limb("ArmL", {-0.32f, 1.45f, 0.2f}, {0.13f, 0.13f, 0.55f}, cloth);
    limb("ArmR", {0.32f, 1.45f, 0.2f}, {0.13f, 0.13f, 0.55f}, cloth);
    GameObject& head = part(w, "Head", &f.transform(), {0, 1.78f, 0});
    show(head, share(render::sphere_mesh(0.17f)), material(skin), true);
}

}  // namespace

// Null parts are skipped one by one, so a scene may hand in only some of them. The returned
// pointers refer to components on objects in the world and do not own them.
SandboxKites build_sandbox_look(World& w, const SandboxLookParts& p) {
    const SharedArt art;

    // Light and sky.
    GameObject& sun = w.create("Sun");
    sun.transform().set_euler_angles({40, -35, 0});
    sun.add_component<render::SunLight>();
    GameObject& sky = w.create("Sky");
    sky.add_component<render::Sky>().material = render::sky_preset(render::SkyVariant::ClearDay);
    // The spin looks for the Sky on its own object, so both must sit on this one.
    sky.add_component<SandboxSkySpin>();
    auto& air = sky.add_component<render::Atmosphere>();
    air.fog_start = 90;
    air.fog_end = 650;

    // The flyer's eyes, looking out over the roof edge towards the kites.
    GameObject& cam = w.create("Main Camera");
    // The position comes first because look_at aims from where the camera stands at that moment.
    cam.transform().set_position({0, SandboxViewpoint::kEyeHeight, -17});
    cam.transform().look_at({1, 9.5f, 20});
    auto& camera = cam.add_component<render::Camera>();
    camera.field_of_view = 60;
    // The far plane lies well beyond the end of the fog at 650, so things are lost in the haze
    // before they could be clipped.
    camera.far_plane = 1500;

    // The roof is the ground the crate lands on; the building below it and the roof furniture.
    if (p.ground) {
        // Ground's box collider is 40 m wide and 1 m thick; its roof slab matches it.
        show(*p.ground, share(render::box_mesh({40, 1, 40})),
             material(Vec4(0.82f, 0.8f, 0.77f, 1), art.concrete, {10, 10}));
        // The body is 29 m high and centred at -15.5, so it reaches from the street at -30 up to
        // -1 and leaves the last metre to the slab. It is 0.1 m narrower on each side, so the two
        // side faces do not coincide and flicker.
        GameObject& body = part(w, "Building", nullptr, {0, kStreet * 0.5f - 0.5f, 0});
        body.transform().set_local_scale({39.8f, -kStreet - 1.0f, 39.8f});
        show(body, art.cube, material(kFacadeColours[0], art.facade, {12.4f, 9.7f}));
    }
    const Vec4 wall(0.86f, 0.82f, 0.74f, 1);
    // Centred at 19.85 and 0.3 thick, each wall ends flush with the slab's edge at 20.
    const struct {
        Vec3 at, size;
    } parapets[] = {{{0, 0.45f, 19.85f}, {40, 0.9f, 0.3f}},
                    {{0, 0.45f, -19.85f}, {40, 0.9f, 0.3f}},
                    {{19.85f, 0.45f, 0}, {0.3f, 0.9f, 40}},
                    {{-19.85f, 0.45f, 0}, {0.3f, 0.9f, 40}}};
    for (const auto& pp : parapets) {
        GameObject& o = part(w, "Parapet", nullptr, pp.at);
        o.transform().set_local_scale(pp.size);
        // One of the two lengths is 40 and the other 0.3, so their sum gives the same repeat,
        // about 10, whichever way the wall runs.
        show(o, art.cube, material(wall, art.concrete, Vec2(pp.size.x + pp.size.z, 1) / 4.0f),
             true);
    }
    GameObject& tank = part(w, "WaterTank", nullptr, {13, 0, 13});
    tank.transform().set_local_scale({1.6f, 2.4f, 1.6f});
    show(tank, art.tank, material(Vec4(0.1f, 0.1f, 0.11f, 1)), true);
    GameObject& hut = part(w, "StairHut", nullptr, {-13, 1.5f, 12});
    hut.transform().set_local_scale({4.5f, 3.0f, 4.0f});
    show(hut, art.cube, material(kFacadeColours[1], art.concrete, Vec2(1)), true);
    // Raised 2 cm above the roof so the two flat surfaces do not flicker through each other.
    GameObject& arrow = part(w, "WindArrow", nullptr, {6, 0.02f, -8});
    show(arrow, share(render::ground_quad({6, 1})),
         material(Vec4(1), share(sandbox_chevrons()), {3, 1}));
    // The chevrons repeat three times, and half a repeat a second moves the pattern by one whole
    // repeat every two seconds.
    arrow.add_component<SandboxScroll>().speed = {-0.5f, 0};

    // The demo's own objects get bodies: a wooden crate, a beacon with its lamp, the two
    // strings, and the sparks and coins that go off when they cross and when the crate lands.
    if (p.crate) {
        show(*p.crate, art.cube, material(Vec4(1), share(sandbox_planks(11))), true);
        // The coins are a child of the crate, so the burst goes off where the crate is.
        GameObject& coins = part(w, "Coins", &p.crate->transform(), Vec3(0));
        auto& burst = coins.add_component<render::ParticleEffect>();
        burst.kind = render::ParticleKind::CoinBurst;
        burst.count = 24;
        burst.duration = 1.4f;
        auto& on = coins.add_component<SandboxBurstOn>();
        // Points straight at the crate's own counter, so the crate must live as long as this
        // component. Without a crate part the pointer is null and the burst never plays.
        on.counter = p.crate_part ? &p.crate_part->landings : nullptr;
        on.effect = &burst;
    }
    if (p.beacon) {
        GameObject& pole = part(w, "Pole", &p.beacon->transform(), {0, -1, 0});
        pole.transform().set_local_scale({0.06f, 0.9f, 0.06f});
        show(pole, art.tank, material(Vec4(0.3f, 0.3f, 0.32f, 1)), true);
    }
    if (p.light) {
        Material lamp = material(Vec4(1.0f, 0.35f, 0.15f, 1));
        // Unlit, so the lamp keeps its full colour whatever the sun does.
        lamp.unlit = true;
        show(*p.light, share(render::sphere_mesh(0.16f)), lamp);
    }
    // Half extents of 5 along Z and along X make two strings of 10 m at right angles. The line
    // component finds the LineRenderer on its own object, so both are added here.
    auto string_line = [](GameObject& o, Vec3 half, Vec4 colour) {
        auto& line = o.add_component<render::LineRenderer>();
        line.set_colors(colour, colour);
        line.start_width = line.end_width = 0.035f;
        o.add_component<SandboxStringLine>().half_extent = half;
    };
    if (p.string_a) string_line(*p.string_a, {0, 0, 5}, Vec4(0.2f, 0.45f, 0.95f, 1));
    if (p.string_b) {
        string_line(*p.string_b, {5, 0, 0}, Vec4(0.25f, 0.8f, 0.35f, 1));
        // Only this string carries sparks, so one crossing does not set off two bursts.
        GameObject& sparks = part(w, "Sparks", &p.string_b->transform(), Vec3(0));
        auto& fx = sparks.add_component<render::ParticleEffect>();
        fx.kind = render::ParticleKind::Sparks;
        fx.count = 50;
        fx.duration = 0.8f;
        auto& on = sparks.add_component<SandboxBurstOn>();
        on.counter = p.string_counter ? &p.string_counter->crossings : nullptr;
        on.effect = &fx;
    }

    build_city(w, art);

    // The flyer's kite, on a red manja string held just below the camera.
    const Vec3 hand{1.1f, SandboxViewpoint::kEyeHeight - 1.3f, -15.8f};
    GameObject& player_kite =
        kite(w, "Player_Kite", share(art::kite_picture(art::kite_design(1, 4, 17), 256)),
             Vec4(0.95f, 0.8f, 0.2f, 1));
    GameObject& player_string = w.create("Player_String");
    auto& line = player_string.add_component<render::LineRenderer>();
    line.set_colors(Vec4(0.9f, 0.1f, 0.3f, 1), Vec4(0.9f, 0.1f, 0.3f, 1));
    line.start_width = 0.02f;
    line.end_width = 0.03f;
    auto& drift = player_kite.add_component<SandboxKite>();
    drift.anchor = hand;
    // At home, with no sway, the kite is about 49 m from the hand: the differences are 3.9, 17.1
    // and 45.8.
    drift.home = {5, 19, 30};
    drift.sway = {4.5f, 2.0f, 2.5f};
    drift.string = &line;
    drift.steered = true;

    // A computer player across the street, flying a kite of the other regional set.
    const Vec3 rival_roof{-42, 4.0f, 96};
    // The block runs from the street at -30 to the roof at 4, so it is 34 high and centred at -13.
    // The flyer stands on that same roof point, so moving it moves both, and the string's anchor
    // too.
    GameObject& rival_block = part(w, "Rival_Building", nullptr,
                                   {rival_roof.x, (kStreet + rival_roof.y) * 0.5f, rival_roof.z});
    rival_block.transform().set_local_scale({18, rival_roof.y - kStreet, 18});
    show(rival_block, art.cube,
         material(kFacadeColours[3], art.facade, {18 / 3.2f, (rival_roof.y - kStreet) / 3.0f}));
    flyer(w, art, rival_roof, 140, Vec4(0.2f, 0.45f, 0.85f, 1));
    GameObject& ai_kite =
        kite(w, "AI_Kite", share(art::kite_picture(art::kite_design(2, 9, 17), 256)),
             Vec4(0.3f, 0.85f, 0.95f, 1));
    GameObject& ai_string = w.create("AI_String");
    auto& ai_line = ai_string.add_component<render::LineRenderer>();
    ai_line.set_colors(Vec4(0.98f, 0.9f, 0.3f, 1), Vec4(0.98f, 0.9f, 0.3f, 1));
    ai_line.start_width = ai_line.end_width = 0.03f;
    auto& ai_drift = ai_kite.add_component<SandboxKite>();
    ai_drift.anchor = rival_roof + Vec3(0.3f, 1.6f, -0.4f);
    ai_drift.home = {-13, 22, 50};
    ai_drift.sway = {5, 2.5f, 3};
    // A pace and phase of its own keep this kite from swinging in time with the player's. The wind
    // slider overwrites the pace, but the phase stays.
    ai_drift.pace = 1.3f;
    ai_drift.phase = 2.1f;
    ai_drift.string = &ai_line;

    // Other flyers' kites far over the city, as on any afternoon of the kite season.
    const Vec4 tails[] = {{0.95f, 0.3f, 0.3f, 1}, {0.3f, 0.9f, 0.5f, 1},  {1, 1, 1, 1},
                          {0.95f, 0.6f, 0.2f, 1}, {0.6f, 0.4f, 0.95f, 1}, {0.2f, 0.7f, 1, 1}};
    // The kites alternate between left and right and move further out and away with i: the first
    // is at x -30, z 130, the last at x 170, z 305. The height cycles through 38, 44 and 50.
    for (int i = 0; i < 6; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const Vec3 home{side * (30.0f + 28.0f * float(i)), 38.0f + 6.0f * float(i % 3),
                        130.0f + 35.0f * float(i)};
        GameObject& far_kite = kite(
            w, "Sky_Kite", share(art::kite_picture(art::kite_design(1 + i % 2, 12 + i, 17), 128)),
            tails[i], 5.0f);
        GameObject& far_string = w.create("Sky_String");
        auto& far_line = far_string.add_component<render::LineRenderer>();
        const Vec4 thread(0.92f, 0.9f, 0.85f, 0.9f);
        far_line.set_colors(thread, thread);
        far_line.start_width = far_line.end_width = 0.05f;
        auto& far_drift = far_kite.add_component<SandboxKite>();
        // The string runs to a point 25 m further out and 60 m further away, so it leads off from
        // the player's roof.
        far_drift.anchor = {home.x + side * 25.0f, 0, home.z + 60.0f};
        far_drift.home = home;
        far_drift.sway = {6, 3, 4};
        far_drift.pace = 0.8f + 0.15f * float(i);
        far_drift.phase = 1.7f * float(i);
        far_drift.string = &far_line;
    }
    // The far kites are not returned, so the wind slider does not reach them.
    return {&drift, &ai_drift};
}

}  // namespace manja::scenes
