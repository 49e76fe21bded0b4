#pragma once
// Where things stand in the play scene, and the physical settings of the kites. The player's
// rooftop is at the origin's back; computer kites fly from the roofs in front, to either side,
// and their strings run away from the player along +Z, across the player's view.

#include <array>

#include "platform/core/math.hpp"

namespace manja::scenes::layout {

// One unit of string shows as five metres, so a floor is about half a unit.
inline const Vec3 kGroundCentre{0, -12.5f, 300};
inline const Vec3 kGroundSize{3000, 1, 3000};

// The player's building: its roof is at y = -2 and ends just behind the kite's start.
inline const Vec3 kPlayerBuildingCentre{0, -7, -7};
inline const Vec3 kPlayerBuildingSize{12, 10, 12};
inline const Vec3 kViewPosition{0, -0.3f, -6};
inline const Vec3 kHandOffset{0.45f, -0.5f, 1.3f};
inline const Vec3 kReelOffset{0.45f, -0.62f, 1.25f};

// The kite flies from the origin. Its mesh is ten units across, and the tail table's offsets
// are in those units; at this scale a kite is two and a half units wide.
inline constexpr float kKiteScale = 0.25f;
inline const Vec3 kKiteBox{8, 8, 0.6f};
inline constexpr float kKiteMass = 0.5f;
// Drag makes a cut kite sink at about ten units a second and lets any knock from a contact die
// away; the flight itself is kinematic and never feels it.
inline constexpr float kKiteDrag = 1;

// Computer kites: the character on the roof, the reel in its hands where the string starts, the
// kite in front.
inline const Vec3 kComputerReel{0, 1.05f, 0.36f};
inline const Vec3 kComputerHand{0, 1.05f, 0.5f};
inline const Vec3 kComputerKiteStart{0, 2.5f, 3};

struct Roof {
    const char* spawner;
    const char* kite;
    Vec3 top;   // centre of the roof top, where the spawner stands
    Vec3 size;  // of the building below it
};

// Two roofs close by on either side, two further on and wider, so strings cross the player's
// lane at several distances: a sweep of the kite to either side meets one.
inline const std::array<Roof, 4> kRoofs = {{
    {"Kite_Spawner_1", "AI_Kite_1", {-12, 2, 24}, {10, 14, 10}},
    {"Kite_Spawner_2", "AI_Kite_2", {13, 0, 34}, {10, 12, 12}},
    {"Kite_Spawner_3", "AI_Kite_3", {-20, 4, 62}, {12, 16, 10}},
    {"Kite_Spawner_4", "AI_Kite_4", {22, 3, 80}, {10, 15, 10}},
}};

// The joystick's place on a 1280 x 720 screen (pixels, origin bottom left), until the canvas
// lays it out on the real screen.
inline const Vec2 kJoystickCentre{170, 163};
inline constexpr float kJoystickRadius = 110;

}  // namespace manja::scenes::layout
