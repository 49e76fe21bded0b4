#pragma once
// Conversions between the game's vector types and Bullet's.

#include "platform/core/math.hpp"
#include "platform/physics/bullet.hpp"

namespace manja::detail {

inline btVector3 to_bt(Vec3 v) {
    return {v.x, v.y, v.z};
}

inline btQuaternion to_bt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}

inline Vec3 to_vec3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline Quat to_quat(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace manja::detail
