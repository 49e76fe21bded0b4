#pragma once
// The fortune wheel's prize table: five stop angles, the rotation each leaves the wheel resting
// at, and what it pays. The wheel's artwork is drawn from the same table.

#include <array>

namespace manja::frontend {

enum class WheelPrize { Coins, Reel, Kite };

struct WheelSector {
    float stop_angle;  // degrees, picked at random by a spin
    int remainder;     // the resting rotation it leaves, whole degrees
    WheelPrize prize;
    int coins;  // coin prizes only
};

inline constexpr std::array<WheelSector, 5> kWheelSectors{{
    {73, -73, WheelPrize::Coins, 500},
    {148, -148, WheelPrize::Coins, 100},
    {215, -215, WheelPrize::Reel, 0},
    {288, -288, WheelPrize::Coins, 200},
    {360, 0, WheelPrize::Kite, 0},
}};

// Seconds a spin lasts and the whole turns it makes before the stop angle.
inline constexpr float kSpinSeconds = 6;
inline constexpr float kSpinTurnsDegrees = 3600;

// The sector a resting rotation (truncated to whole degrees) shows; null for any other angle.
const WheelSector* sector_for_remainder(int remainder);

// Smooth start and stop: h^3 (h (6h - 15) + 10), with h limited to 0..1.
float wheel_ease(float h);

// The final rotation modulo 360, keeping the sign of the final rotation (-3673 gives -73).
float wheel_rest_angle(float final_angle);

}  // namespace manja::frontend
