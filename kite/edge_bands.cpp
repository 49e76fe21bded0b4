/*
 * Picks the edge limits for the current play kind and turns view angles and height into a
 * corrective roll.
 */
#include "kite/edge_bands.hpp"

namespace manja::kite {
namespace {

constexpr EdgeBands kLevel{false, 70, 90, 279, 290, 300, 310, -4};
constexpr EdgeBands kOnline{true, 65, 90, 279, 295, 300, 310, -1};
constexpr EdgeBands kOfflineRoom{false, 60, 90, 279, 300, 300, 310, -1};

bool within(float v, float from, float to) {
    return v >= from && v <= to;
}

}  // namespace

// Mode 1 wins whatever the room flag says; mode 0 with the flag set falls through to the offline
// room.
EdgeRow edge_row(int online_mode, int offline_room_join) {
    if (online_mode == 0 && offline_room_join == 0) return EdgeRow::Level;
    if (online_mode == 1) return EdgeRow::Online;
    return EdgeRow::OfflineRoom;
}

const EdgeBands& edge_bands(EdgeRow row) {
    switch (row) {
        case EdgeRow::Level:
            return kLevel;
        case EdgeRow::Online:
            return kOnline;
        case EdgeRow::OfflineRoom:
            break;
    }
    return kOfflineRoom;
}

// The first match wins: on the level row, yaw 80 gives 90 even if the kite is also below -4.
std::optional<float> edge_roll(const EdgeBands& b, Vec3 e, float kite_height) {
    if (within(e.y, b.right_from, b.right_to)) return 90.0f;
    if (within(e.y, b.left_from, b.left_to)) return -90.0f;
    if (within(e.x, b.up_from, b.up_to)) return 180.0f;
    if (kite_height < b.lowest_height) return 0.0f;
    return std::nullopt;
}

}  // namespace manja::kite
