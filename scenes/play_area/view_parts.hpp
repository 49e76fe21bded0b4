#pragma once
// The pieces of a player's view object that the play area's player and the online player object
// share: the eye behind the player, the hand where the string leaves (its trigger, tagged
// "Player", is what other strings cut against) and the reel in the hand.

namespace manja {
class World;
class GameObject;
class Transform;
}  // namespace manja

namespace manja::scenes {

struct ViewParts {
    GameObject* eye = nullptr;   // carries the camera
    GameObject* hand = nullptr;  // the string's hand end and its trigger
    GameObject* reel = nullptr;  // the reel model, plain until a chooser dresses it
};

ViewParts build_view_parts(World& w, Transform& view);

}  // namespace manja::scenes
