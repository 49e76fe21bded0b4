#pragma once
// The template of a computer kite: the characters on the roof, the hand end of the string with
// its trigger and patch detector, the character's reel, and the kite with its body, tail and
// rocking mesh.

namespace manja {
class World;
class GameObject;
}  // namespace manja

namespace manja::scenes {

inline constexpr const char* kComputerKiteTemplate = "AI_Kite";

void register_computer_kite(World& world);

}  // namespace manja::scenes
