#pragma once
// The sky dome and the ground under the city.

#include "platform/art/mesh_data.hpp"

namespace manja::art {

// A dome seen from inside, centred at the origin. v runs from 0 at the zenith to 1 at the
// horizon (the rows of sky_picture); a skirt below the horizon keeps v = 1 so no gap shows under
// the city. u goes once round, with a duplicated seam.
MeshData sky_dome(float radius = 900, int segments = 32, int rings = 12);

// A flat square at y = 0 facing up, texture repeated every `tile` units.
MeshData ground_plane(float size = 600, float tile = 8, int divisions = 8);

}  // namespace manja::art
