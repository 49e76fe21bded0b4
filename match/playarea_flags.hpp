#pragma once
// The play scene's shared match flags live on the play-scene controller.
#include "match/playarea.hpp"
