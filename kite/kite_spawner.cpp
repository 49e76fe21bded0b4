/*
 * Makes computer kites from a template and ties each to its spawner, so the kite knows where to
 * ask for its replacement. A level kite appears at the spawner itself, an offline room kite at one
 * of the room's points.
 */
#include "kite/kite_spawner.hpp"

#include <algorithm>

#include "kite/ai_flying_kite.hpp"
#include "kite/offline_room_opponent.hpp"
#include "platform/core/world.hpp"

namespace manja::kite {

void Kite_Spawner::start() {
    Re_instantiate_Kite();
}

GameObject* Kite_Spawner::create_at(Vec3 position, Quat rotation) {
    GameObject* made = world().instantiate(Kite_Prefeb, position, rotation);
    if (!made) return nullptr;
    if (auto* kite = made->get_component_in_children<AI_FlyingKite>(true)) {
        kite->Re_Generate_POS = &game_object();
        kite->Offline_Room_AI = Offline_Room_AI;
        if (!kite_name.empty()) kite->game_object().set_name(kite_name);
    }
    return made;
}

void Kite_Spawner::Re_instantiate_Kite() {
    create_at(transform().position(), transform().rotation());
}

void Kite_Spawner::Re_instantiate_Kite_Offline_Room() {
    // The offline room's manager holds the room's spawn points and its hint arrows; a room
    // without it gets no replacement kite.
    OfflineRoomOpponent* room = OfflineRoomOpponent::current;
    if (!room || room->AI_POS.empty()) return;
    // The draw covers at most the first two points. With five points last is 1 and range(0, 2)
    // gives 0 or 1; with a single point last is 0 and the draw can only give 0.
    const int last = std::min(1, static_cast<int>(room->AI_POS.size()) - 1);
    const int a = world().random().range(0, last + 1);
    GameObject* point = room->AI_POS[static_cast<std::size_t>(a)];
    if (!point) return;
    room->AI_Spawn_ID = a;
    create_at(point->transform().position(), point->transform().rotation());
    room->Show_AI_Hint_Arrow();
}

}  // namespace manja::kite
