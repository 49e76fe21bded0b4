/*
 * Assembles the object tree of a kite and returns pointers to the pieces a caller still has to
 * wire up. The root carries the rigid body and collider, while the picture, the tails and the
 * string point are separate children. Keeping the mesh apart lets it rock without turning the
 * body, the tails or the string's end.
 */
#include "scenes/play_area/kite_parts.hpp"

#include <string>

#include "kite/random_tail_display.hpp"
#include "kite/rotation_kite_loop.hpp"
#include "kite/texture_change.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "scenes/play_area/play_area_layout.hpp"
#include "scenes/play_area/play_area_looks.hpp"

namespace manja::scenes {

KiteParts build_kite_parts(World& w, const char* name, GameObject* parent, int kites) {
    art::ArtLibrary& art = play_area_art();
    KiteParts p;
    // With no parent the kite becomes a top-level object.
    GameObject& kite = w.create(name, parent ? &parent->transform() : nullptr);
    // The children inherit this scale, so local offsets such as the streamers' 4.5 are in unscaled
    // kite units.
    kite.transform().set_local_scale(Vec3(layout::kKiteScale));
    auto& body = kite.add_component<Rigidbody>();
    body.set_mass(layout::kKiteMass);
    body.set_drag(layout::kKiteDrag);
    body.set_use_gravity(false);
    // Physics may move the body but not turn it; the rocking belongs to the mesh child alone.
    body.set_freeze_rotation(true);
    kite.add_component<BoxCollider>().set_size(layout::kKiteBox);
    p.kite = &kite;

    // The mesh is made with its picture towards +Z; turned round, the player sees the picture.
    // It rocks about its own axis.
    GameObject& mesh = w.create("Kite_Mesh", &kite.transform());
    mesh.transform().set_local_euler_angles({0, -180, 0});
    auto& renderer = mesh.add_component<render::MeshRenderer>();
    renderer.mesh = art.kite_mesh();
    renderer.materials = {plain("Kite_Plain", {0.95f, 0.95f, 0.92f, 1}),
                          plain("Kite_Spine", {1, 1, 1, 1})};
    renderer.cast_shadows = true;
    mesh.add_component<kite::Rotation_Kite_Loop>();
    auto& looks = mesh.add_component<kite::Texture_Change>();
    looks.POS = 0;
    looks.New_Matirial = kite_looks(1, kites);
    looks.New_Matirial_Mode2 = kite_looks(2, kites);
    // Kite 10 of the first mode carries streamers of its own.
    GameObject& streamers = w.create("India_Kite_10_Anim", &mesh.transform());
    streamers.transform().set_local_position({0, 4.5f, 0});
    auto& streamer_look = streamers.add_component<render::MeshRenderer>();
    streamer_look.mesh = art.tail_mesh(5);
    streamer_look.materials = {textured("Kite10_Streamers", art.tail_picture(5))};
    streamers.set_active(false);
    looks.India_Kite_10_Anim = &streamers;
    p.mesh = &mesh;
    p.looks = &looks;

    GameObject& tail = w.create("Kite_Tail", &kite.transform());
    auto& tails = tail.add_component<kite::RandomTail_Display>();
    // The index picks both mesh and picture, while names count from one: i = 0 gives Tail_1 with
    // tail mesh 0.
    for (int i = 0; i < kTails; ++i) {
        const std::string tail_name = "Tail_" + std::to_string(i + 1);
        GameObject& t = w.create(tail_name, &tail.transform());
        auto& r = t.add_component<render::MeshRenderer>();
        r.mesh = art.tail_mesh(i);
        r.materials = {textured(tail_name, art.tail_picture(i))};
        tails.All_Tail_Obj.push_back(&t);
    }
    p.tail = &tail;
    p.tails = &tails;

    // A child of the body, not of the mesh, so the rocking does not shake the string's end.
    p.point = &w.create("Kite_Point", &kite.transform());
    return p;
}

}  // namespace manja::scenes
