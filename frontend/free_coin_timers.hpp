#pragma once
// The three free-reward timers: seconds of rest left for each reward button, in the store.

#include <array>

#include "state/pref_keys.hpp"

namespace manja::frontend {

// Timer 1 (coin video from the kite screen), 2 (from the level select), 3 (free-spin video).
inline constexpr std::array<pref::FloatKey, 3> kFreeCoinTimerKeys{
    pref::FREECOIN_ENABLE_TIME, pref::FREECOIN_ENABLE_TIME_2, pref::FREECOIN_ENABLE_TIME_3};

// Seconds a timer rests after its reward was paid.
inline constexpr float kFreeCoinRestSeconds = 3600;

}  // namespace manja::frontend
