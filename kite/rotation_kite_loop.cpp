/*
 * Swings an object by half a degree per update, the direction following a flag that a sequence
 * flips each second.
 */
#include "kite/rotation_kite_loop.hpp"

namespace manja::kite {

// The flag is held by reference across the waits, so it must outlive the sequence.
Sequence toggle_every_second(bool& flag) {
    while (true) {
        co_await wait_seconds(1);
        flag = false;
        co_await wait_seconds(1);
        flag = true;
    }
}

void Rotation_Kite_Loop::start() {
    start_sequence(toggle_every_second(left_Rotate));
}

void Rotation_Kite_Loop::update() {
    transform().rotate({0, 0, left_Rotate ? kDegreesPerFrame : -kDegreesPerFrame});
}

}  // namespace manja::kite
