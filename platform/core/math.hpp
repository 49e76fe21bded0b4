#pragma once
// Vector types and the game's rotation conventions: left-handed space (+X right, +Y up,
// +Z forward), Euler angles in degrees applied roll (Z), then pitch (X), then yaw (Y).

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace manja {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};

// Rotation from Euler angles (degrees): roll about Z first, then pitch about X, then yaw about Y.
Quat euler_to_quat(Vec3 euler_degrees);

// Euler angles (degrees, each in 0..360) of a rotation, inverse of euler_to_quat.
Vec3 quat_to_euler(Quat q);

// Rotation whose forward axis points along `forward` and whose up axis is as close to `up` as
// possible. Returns identity for a zero direction.
Quat look_rotation(Vec3 forward, Vec3 up = kUp);

// Wraps an angle in degrees into 0..360 (360 itself becomes 0).
float wrap_degrees(float degrees);

// Rounds tiny float noise away so read-back angles compare as the numbers a player sees.
Vec3 tidy_angles(Vec3 degrees);

}  // namespace manja
