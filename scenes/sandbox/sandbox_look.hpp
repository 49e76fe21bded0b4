#pragma once
// What the Sandbox looks like: a rooftop over a city under an open sky, a kite drifting on its
// string from the roof, a computer player's kite from a roof across the street, and the camera
// of a flyer standing on the roof. The city and textures here are simple stand-ins made in
// code; the play scenes get theirs from the art generators.

namespace manja {
class World;
class GameObject;
}  // namespace manja

namespace manja::scenes {

class SandboxCrate;
class SandboxString;

struct SandboxLookParts {
    GameObject* ground = nullptr;
    GameObject* crate = nullptr;
    GameObject* string_a = nullptr;
    GameObject* string_b = nullptr;
    GameObject* beacon = nullptr;
    GameObject* light = nullptr;
    SandboxCrate* crate_part = nullptr;
    SandboxString* string_counter = nullptr;
};

// Where the Sandbox's flyer stands and holds the string; tests aim at these.
struct SandboxViewpoint {
    static constexpr float kEyeHeight = 3.2f;
};

class SandboxKite;

struct SandboxKites {
    SandboxKite* player = nullptr;
    SandboxKite* rival = nullptr;
};

SandboxKites build_sandbox_look(World& world, const SandboxLookParts& parts);

}  // namespace manja::scenes
