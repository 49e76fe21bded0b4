#pragma once
// The "SOUND" object that every scene carries: the sound manager with one audio source per sound.
// The first one since the app started survives; the copies later scenes bring destroy themselves.

namespace manja {
class World;
class GameObject;
}  // namespace manja

namespace manja::scenes {

GameObject& build_sound_object(World& world);

}  // namespace manja::scenes
