#pragma once
// The edge-of-view bands that turn a kite back towards the middle of the view, one row per play
// kind. Angles are Euler degrees (0..360); bands include both ends.

#include <optional>

#include "platform/core/math.hpp"

namespace manja::kite {

enum class EdgeRow { Level, Online, OfflineRoom };

struct EdgeBands {
    bool kite_angles;  // whose angles are tested: the kite's own, or the player's view object's
    float right_from, right_to;  // yaw band that rolls the kite to 90
    float left_from, left_to;    // yaw band that rolls it to -90
    float up_from, up_to;        // pitch band that rolls it to 180
    float lowest_height;         // below this height the kite is rolled upright (0)
};

// Level ("ONLINE_MODE" 0 and "OFFLINE_ROOM_JOIN" 0), online ("ONLINE_MODE" 1), else offline room.
EdgeRow edge_row(int online_mode, int offline_room_join);
const EdgeBands& edge_bands(EdgeRow row);

// The roll that turns the kite back, or nothing when it is inside every band. The rows are tried
// in the order right, left, up, low.
std::optional<float> edge_roll(const EdgeBands& bands, Vec3 euler_degrees, float kite_height);

}  // namespace manja::kite
