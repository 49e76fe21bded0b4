#include "kite/kite_spawner.hpp"

#include "kite/ai_flying_kite.hpp"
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
        if (!kite_name.empty()) kite->game_object().set_name(kite_name);
    }
    return made;
}

void Kite_Spawner::Re_instantiate_Kite() {
    create_at(transform().position(), transform().rotation());
}

void Kite_Spawner::Re_instantiate_Kite_Offline_Room() {
    // The offline room's manager holds the room's two spawn points and its hint arrows; a room
    // without it gets no replacement kite.
}

}  // namespace manja::kite
