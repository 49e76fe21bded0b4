#pragma once
// Pieces both the player's kite and the computer kites are made of.

namespace manja {
class World;
class GameObject;
}  // namespace manja

namespace manja::kite {
class RandomTail_Display;
class Texture_Change;
}  // namespace manja::kite

namespace manja::scenes {

struct KiteParts {
    GameObject* kite = nullptr;   // the body: rigid body, collider
    GameObject* mesh = nullptr;   // the rocking mesh with its appearance component
    GameObject* tail = nullptr;   // the tail chooser with its tails
    GameObject* point = nullptr;  // where the string meets the kite
    kite::Texture_Change* looks = nullptr;
    kite::RandomTail_Display* tails = nullptr;
};

// A kite body with its mesh, tail and string point, under `parent` (or at the top). `kites` is
// how many designs of each regional mode it may wear.
KiteParts build_kite_parts(World& w, const char* name, GameObject* parent, int kites);

}  // namespace manja::scenes
