#pragma once
// The named operations and fields of the kite Parts and the match flags they read, for the
// scene's buttons, the headless driver and tests.

namespace manja::scenes {

void register_play_area_bindings();

}  // namespace manja::scenes
