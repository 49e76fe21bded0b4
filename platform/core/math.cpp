/*
 * Converts between Euler angles in degrees, quaternions and look directions, using glm for the
 * matrix work. The product order in euler_to_quat decides which matrix entries quat_to_euler
 * reads, so a change to one needs the matching change to the other. Angles read back from a
 * rotation pass through tidy_angles, which rounds and then wraps them.
 */
#include "platform/core/math.hpp"

#include <algorithm>
#include <cmath>

namespace manja {

Quat euler_to_quat(Vec3 e) {
    const Quat qx = glm::angleAxis(glm::radians(e.x), kRight);
    const Quat qy = glm::angleAxis(glm::radians(e.y), kUp);
    const Quat qz = glm::angleAxis(glm::radians(e.z), kForward);
    return qy * qx * qz;
}

float wrap_degrees(float d) {
    float w = std::fmod(d, 360.0f);
    if (w < 0) w += 360.0f;
    // Adding 360 to a tiny negative remainder such as -1e-9 gives exactly 360 in float, which has
    // to become 0.
    if (w >= 360.0f) w -= 360.0f;
    return w;
}

Vec3 tidy_angles(Vec3 d) {
    for (int i = 0; i < 3; ++i) {
        const float r = std::round(d[i]);
        // Rounding comes before wrapping so that 359.9996 becomes 360 and then 0, not an angle
        // just short of a full turn.
        if (std::fabs(d[i] - r) < 1e-3f) d[i] = r;
        d[i] = wrap_degrees(d[i]);
    }
    return d;
}

Vec3 quat_to_euler(Quat q) {
    // R = Ry * Rx * Rz; row 1, column 2 is -sin(pitch).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row].
    const float m12 = m[2][1];
    const float sin_pitch = std::clamp(-m12, -1.0f, 1.0f);
    float pitch, yaw, roll;
    if (std::fabs(sin_pitch) < 0.99999f) {
        pitch = std::asin(sin_pitch);
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: fold roll into yaw.
        pitch = sin_pitch > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // With roll taken as 0 the first matrix column is (cos yaw, 0, -sin yaw), whatever the
        // pitch.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0;
    }
    return tidy_angles(Vec3(glm::degrees(pitch), glm::degrees(yaw), glm::degrees(roll)));
}

Quat look_rotation(Vec3 forward, Vec3 up) {
    if (glm::dot(forward, forward) < 1e-12f) return Quat(1, 0, 0, 0);
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // Forward is parallel to up: pick any right axis.
        r = glm::cross(std::fabs(f.y) < 0.9f ? kUp : kForward, f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace manja
