#pragma once
// What a component learns when a solid contact begins.

#include "platform/core/math.hpp"

namespace manja {

class Collider;
class GameObject;

struct Collision {
    // The other side's collider.
    Collider* collider = nullptr;
    // A world point of the contact.
    Vec3 point{0};
    // The receiver's velocity minus the other side's, as they met (before the contact answered).
    Vec3 relative_velocity{0};

    GameObject& game_object() const;
};

}  // namespace manja
