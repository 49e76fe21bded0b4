#pragma once
// Where the player's string would meet an opponent's: the point of the opponent's string that
// the player's string passes nearest, and whether the player's string reaches that far. The
// player's string turns about the hand as the kite is steered, so a string that reaches beyond
// the point meets the opponent's when the kite is steered across it.

#include "platform/core/math.hpp"

namespace manja::scenes {

struct AimGuess {
    Vec3 point{0};        // on the opponent's string
    float reach = 0;      // from the hand to that point
    float gap = 0;        // how far the player's string, run on straight, passes from it
    bool beyond = false;  // the player's string is longer than `reach`: a steer meets it
};

// `hand` and `kite` are the ends of the player's string, `from` and `to` the opponent's.
AimGuess guess_aim(Vec3 hand, Vec3 kite, Vec3 from, Vec3 to);

}  // namespace manja::scenes
