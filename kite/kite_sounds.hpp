#pragma once
// The two sounds of a string fight, played through the object named "SOUND" when it exists.

#include "platform/core/world.hpp"
#include "state/sound_manager.hpp"

namespace manja::kite {

// The local player cut a kite.
inline void play_cut_sound(const World& world) {
    if (auto* s = state::sound_object(world)) s->KaipoChe_Sound();
}

// The local player's kite was cut.
inline void play_lost_sound(const World& world) {
    if (auto* s = state::sound_object(world)) s->Bhaibhai_Sound();
}

}  // namespace manja::kite
