#pragma once
// Where things stand in the play scene, and the physical settings of the kites. The player's
// rooftop is at the origin's back; computer kites fly from the roofs in front, to either side,
// turned across the player's sky, so their strings cross the line a kite let out straight ahead
// flies along.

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
// The eye sits behind and above the hand, so the player's own string is seen running out to the
// kite instead of end on, and other strings can be told in front of it or behind it.
inline const Vec3 kEyeOffset{0, 1.1f, -4};
inline constexpr float kFieldOfView = 62;
// Drawn string widths: the player's own thin line, the opponents' thicker so they read across
// the sky at forty units. The triggers keep their own thickness.
inline constexpr float kPlayerStringWidth = 0.035f;
inline constexpr float kComputerStringWidth = 0.1f;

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
    Vec3 size;  // of the building below it, down to the street
    float yaw;  // the way the computer kite flies from it, degrees (0 = away from the player)
};

// Roofs on both sides in front, each kite flying across towards the other side, so at every
// moment strings cross the player's lane at thirty to seventy units out: the idle kite stops at
// twenty, and a few let-out taps take it beyond the nearest. Computer strings rise about one unit
// in two from the roof, so near the middle they pass at the height of a kite let out straight
// ahead, a short steer up or down away.
inline const std::array<Roof, 4> kRoofs = {{
    {"Kite_Spawner_1", "AI_Kite_1", {-22, -1, 26}, {10, 11, 10}, 90},
    {"Kite_Spawner_2", "AI_Kite_2", {24, 0, 38}, {10, 12, 12}, -95},
    {"Kite_Spawner_3", "AI_Kite_3", {-30, 1, 54}, {12, 13, 10}, 80},
    {"Kite_Spawner_4", "AI_Kite_4", {32, 0, 70}, {10, 12, 10}, -80},
}};

// The joystick's place on a 1280 x 720 screen (pixels, origin bottom left), until the canvas
// lays it out on the real screen.
inline const Vec2 kJoystickCentre{170, 163};
inline constexpr float kJoystickRadius = 110;

}  // namespace manja::scenes::layout
