/*
 * Builds a computer kite as one tree under a single root and registers the builder under the
 * template's name. Characters and reel come first, then the hand end of the string, then the kite
 * from the shared parts. The AI component is added last, because it takes pointers to the
 * characters, the reel and both string ends.
 */
#include "scenes/play_area/computer_kite_template.hpp"

#include <string>

#include "kite/ai_flying_kite.hpp"
#include "kite/character_animation.hpp"
#include "kite/kite_cut_detection.hpp"
#include "kite/random_tail_display.hpp"
#include "kite/texture_change.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "scenes/play_area/character_pose.hpp"
#include "scenes/play_area/kite_parts.hpp"
#include "scenes/play_area/play_area_layout.hpp"
#include "scenes/play_area/play_area_looks.hpp"

namespace manja::scenes {

namespace {

constexpr int kCharacters = 3;

GameObject& build(World& w) {
    GameObject& root = w.create(kComputerKiteTemplate);

    std::vector<GameObject*> characters;
    for (int i = 0; i < kCharacters; ++i) {
        GameObject& c = w.create("Character_" + std::to_string(i + 1), &root.transform());
        auto& body = c.add_component<render::MeshRenderer>();
        body.materials = {character_cloth_looks().front()};
        body.cast_shadows = true;
        auto& clothes = c.add_component<kite::Texture_Change>();
        clothes.AI_Character = true;
        clothes.New_Matirial = character_cloth_looks();
        c.add_component<kite::CharacterAnimation>();
        // The renderer has been given no mesh; CharacterPose picks one from this index (0 to 2)
        // and the current clip.
        c.add_component<CharacterPose>().clothing = i;
        // All the characters start inactive, as the reel does; the AI component receives them
        // through its own pointers below.
        c.set_active(false);
        characters.push_back(&c);
    }

    GameObject& reel = w.create("AI_Firki", &root.transform());
    reel.transform().set_local_position(layout::kComputerReel);
    auto& reel_look = reel.add_component<render::MeshRenderer>();
    reel_look.mesh = play_area_art().reel_mesh();
    reel_look.materials = {reel_looks(1).front()};
    reel.set_active(false);

    // The string's trigger starts empty and is stretched by the kite each physics step.
    GameObject& hand = w.create("AI_Hand", &root.transform());
    hand.transform().set_local_position(layout::kComputerHand);
    auto& trigger = hand.add_component<BoxCollider>(Vec3(0));
    trigger.set_is_trigger(true);
    auto& detector = hand.add_component<kite::kite_cut_detection>();

    KiteParts parts = build_kite_parts(w, "AI_Kite_Body", &root, kComputerKites);
    parts.kite->transform().set_local_position(layout::kComputerKiteStart);
    // The shared builder does not set these flags, so the computer kite marks its looks and tails
    // here.
    parts.looks->AI_Kite = true;
    parts.looks->AI_Trail_Script = parts.tails;
    parts.tails->AI_Trail = true;

    auto& ai = parts.kite->add_component<kite::AI_FlyingKite>();
    ai.LinePoint1 = &hand.transform();
    ai.LinePoint2 = &parts.point->transform();
    ai.ALL_Character_Obj = characters;
    ai.AI_Firki_Obj = &reel;
    ai.string_width = layout::kComputerStringWidth;
    // The detector is made with the hand, before the kite, so this link has to wait until the AI
    // component exists.
    detector.AI_Kite = &ai;
    return root;
}

}  // namespace

void register_computer_kite(World& world) {
    world.register_template(kComputerKiteTemplate, build);
}

}  // namespace manja::scenes
