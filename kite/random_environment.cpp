#include "kite/random_environment.hpp"

#include "platform/core/world.hpp"

namespace manja::kite {

void Random_Environment::start() {
    if (All_Obj.empty()) return;
    // Online the room agrees on one variant through the online match manager; until the match
    // scene has one, every play scene draws its own.
    const int pick = world().random().range(0, static_cast<int>(All_Obj.size()));
    if (GameObject* o = All_Obj[static_cast<std::size_t>(pick)]) o->set_active(true);
}

}  // namespace manja::kite
