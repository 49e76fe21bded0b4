/*
 * Puts a numbered material into one slot of an object's mesh renderer. At start the first role
 * flag that is set, in the order player kite, computer kite, computer character, reel, decides
 * where the number and the material list come from. choose then prepares the new set in mats and
 * apply hands it to the renderer, so apply should only follow a successful choose.
 */
#include "kite/texture_change.hpp"

#include "kite/kite_prefs.hpp"
#include "kite/offline_room_opponent.hpp"
#include "kite/random_tail_display.hpp"
#include "platform/core/world.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "state/pref_keys.hpp"

namespace manja::kite {

namespace {

constexpr double kReelReapplySeconds = 0.5;

// The range excludes its upper end, so adding one makes the last entry reachable: 5 materials give
// 1 to 5, matching the numbers choose takes.
int random_number(World& world, std::size_t count) {
    return world.random().range(1, static_cast<int>(count) + 1);
}

}  // namespace

bool Texture_Change::choose(const std::vector<render::Material>& list, int number) {
    // Numbers beyond the list (a shop item the scene has no look for) keep the current look.
    if (number < 1 || number > static_cast<int>(list.size()) || POS < 0) return false;
    auto* renderer = get_component<render::MeshRenderer>();
    if (!renderer) return false;
    // Starting from the renderer's current materials keeps the other slots as they are.
    mats = renderer->materials;
    const auto slot = static_cast<std::size_t>(POS);
    // A slot past the end grows the set: with 1 material and POS 2 it becomes 3 long, and index 1
    // holds a default material.
    if (mats.size() <= slot) mats.resize(slot + 1);
    mats[slot] = list[static_cast<std::size_t>(number - 1)];
    return true;
}

void Texture_Change::apply() {
    if (auto* renderer = get_component<render::MeshRenderer>()) renderer->materials = mats;
}

bool Texture_Change::wear_kite(int mode, int number) {
    // Unlike start, which treats every mode but 1 as the second list, this refuses modes other
    // than 1 and 2.
    if (mode != 1 && mode != 2) return false;
    if (!choose(mode == 1 ? New_Matirial : New_Matirial_Mode2, number)) return false;
    apply();
    if (mode == 1 && number == 10 && India_Kite_10_Anim) India_Kite_10_Anim->set_active(true);
    return true;
}

void Texture_Change::start() {
    const auto* prefs = find_prefs(world());
    const int mode = pref::IND_PAK_MODE_SELECT.get(prefs);
    const bool level_mode = pref::MODE_SELECT.get(prefs) == 2;
    // The offline room's manager names the computer opponent's kite and clothes; without it they
    // are drawn at random.
    const OfflineRoomOpponent* room =
        pref::OFFLINE_ROOM_JOIN.get(prefs) == 1 ? OfflineRoomOpponent::current : nullptr;
    bool chosen = false;

    if (Player_Kite) {
        int n = level_mode ? pref::LVL_NO.get(prefs) : pref::Selected_Kite_MODE(mode).get(prefs);
        // A stored 0 means nothing was picked yet as far as choose is concerned, which would
        // reject it, so the first kite is worn.
        if (n == 0) n = 1;
        if (mode == 1) {
            chosen = choose(New_Matirial, n);
        } else {
            chosen = choose(New_Matirial_Mode2, n);
            if (India_Kite_10_Anim) India_Kite_10_Anim->set_active(false);
        }
    } else if (AI_Kite) {
        int n = random_number(world(), New_Matirial.size());
        if (room && !Extra_Random) n = room->AI_KITE_INDEX;
        if (AI_Trail_Script) {
            // The number goes in before the call because tailManager reads it to place a computer
            // kite's tail.
            AI_Trail_Script->AI_Kite_ID = n;
            AI_Trail_Script->tailManager(0, 0, 0);
        }
        // Computer kites wear the other regional mode's kites.
        if (mode == 1) {
            chosen = choose(New_Matirial_Mode2, n);
            if (India_Kite_10_Anim) India_Kite_10_Anim->set_active(false);
        } else {
            chosen = choose(New_Matirial, n);
        }
    } else if (AI_Character) {
        // Clothing 0 has no entry of its own in the list: the character keeps its first look.
        chosen = choose(New_Matirial, room ? room->AI_Character_Cloth_INDEX
                                           : random_number(world(), New_Matirial.size()));
    } else if (Reel) {
        int n = level_mode ? pref::LVL_NO.get(prefs) : pref::Selected_Reel_MODE(mode).get(prefs);
        if (n == 0) n = 1;
        // A number without a material ends here, so no second application is scheduled.
        if (!choose(New_Matirial, n)) return;
        apply();
        start_sequence(apply_again(n));
        return;
    }
    if (chosen) apply();
}

Sequence Texture_Change::apply_again(int number) {
    co_await wait_seconds(kReelReapplySeconds);
    // Choosing again rereads the renderer, so changes made to other slots during the wait survive.
    if (choose(New_Matirial, number)) apply();
}

}  // namespace manja::kite
