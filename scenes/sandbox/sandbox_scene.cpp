/*
 * Lays out the demo scene and registers it under a name, together with the members that other code
 * reaches by string. The build step creates the physical objects first, then passes pointers to
 * them to the look builder, and last to the HUD builder, which also needs the kites the look
 * builder returns.
 */
#include "scenes/sandbox/sandbox_scene.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "scenes/sandbox/sandbox_hud.hpp"
#include "scenes/sandbox/sandbox_look.hpp"
#include "scenes/sandbox/sandbox_parts.hpp"

namespace manja::scenes {
namespace {

// The strings are the contract: the drop button in build() binds to "SandboxCrate.Drop", so a
// rename must be made in both places.
void register_bindings() {
    Registry& r = Registry::global();
    r.operation("SandboxCrate.Drop", &SandboxCrate::Drop);
    r.field("SandboxCrate.landed", &SandboxCrate::landed);
    r.field("SandboxCrate.landings", &SandboxCrate::landings);
    r.field("SandboxString.crossings", &SandboxString::crossings);
    r.field("SandboxBeacon.blinks", &SandboxBeacon::blinks);
}

BoxCollider& box(GameObject& o, Vec3 size, bool trigger) {
    auto& c = o.add_component<BoxCollider>();
    c.set_size(size);
    c.set_is_trigger(trigger);
    return c;
}

void build(World& w) {
    GameObject& ground = w.create("Ground");
    ground.set_tag("Ground");
    // The box is 1 high and centred at -0.5, which puts its top face at y = 0.
    ground.transform().set_position({0, -0.5f, 0});
    box(ground, {40, 1, 40}, false);

    GameObject& crate = w.create("Crate");
    // The height equals the default drop_height, so the first fall and later drops start level.
    crate.transform().set_position({3, 6, 0});
    box(crate, {1, 1, 1}, false);
    auto& body = crate.add_component<Rigidbody>();
    body.set_mass(1);
    auto& crate_part = crate.add_component<SandboxCrate>();

    // A string lying along Z, and another along X swept through it.
    GameObject& string_a = w.create("String_A");
    string_a.transform().set_position({0, 2, 0});
    box(string_a, {0.05f, 0.05f, 10}, true);
    auto& counter = string_a.add_component<SandboxString>();

    GameObject& string_b = w.create("String_B");
    // SandboxString counts only colliders with this tag.
    string_b.set_tag("Player");
    string_b.transform().set_position({0, 2, -5});
    box(string_b, {10, 0.05f, 0.05f}, true);
    // The default reach of 6 carries this string past the ends of String_A at z = -5 and 5, so the
    // two separate before each return pass.
    string_b.add_component<SandboxSweep>();

    GameObject& beacon = w.create("Beacon");
    beacon.transform().set_position({-3, 1, 0});
    // A child object of its own, so blinking switches off the light and not the beacon that runs
    // the sequence.
    GameObject& light = w.create("Light", &beacon.transform());
    auto& blinker = beacon.add_component<SandboxBeacon>();
    blinker.light = &light;

    GameObject& canvas = w.create("HUD_Can");
    GameObject& label = w.create("HUD_TXT", &canvas.transform());
    auto& text = label.add_component<ui::Text>();
    auto& hud = canvas.add_component<SandboxHud>();
    hud.label = &text;
    hud.crate = &crate_part;
    hud.string = &counter;
    hud.beacon = &blinker;

    GameObject& button = w.create("Drop_BTN", &canvas.transform());
    button.add_component<ui::Button>().bind(crate_part, "SandboxCrate.Drop");

    SandboxLookParts look;
    look.ground = &ground;
    look.crate = &crate;
    look.string_a = &string_a;
    look.string_b = &string_b;
    look.beacon = &beacon;
    look.light = &light;
    look.crate_part = &crate_part;
    look.string_counter = &counter;
    // Must come before the HUD parts are filled in, as they take both kites from its result.
    const SandboxKites kites = build_sandbox_look(w, look);

    SandboxHudParts hud_parts;
    hud_parts.canvas = &canvas;
    hud_parts.status_label = &label;
    hud_parts.drop_button = &button;
    hud_parts.kite = kites.player;
    hud_parts.rival = kites.rival;
    build_sandbox_hud(w, hud_parts);
}

}  // namespace

void register_sandbox(World& world) {
    register_bindings();
    world.scenes().register_scene("Sandbox", build);
}

}  // namespace manja::scenes
