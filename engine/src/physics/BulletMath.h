// Conversions between the engine's glm types and Bullet's.
#pragma once

#include <btBulletCollisionCommon.h>

#include "engine/Math.h"

namespace engine::physics {

// Copies vectors, rotations and poses component by component between the two libraries.
inline btVector3 toBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 toVec3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat toQuat(const btQuaternion& q) {
    // Bullet's constructor takes w last and glm's takes it first, hence the reordering;
    // normalizing removes any drift in length.
    return glm::normalize(Quat(q.w(), q.x(), q.y(), q.z()));
}
inline btTransform toBt(const Vec3& position, const Quat& rotation) {
    return btTransform(toBt(rotation), toBt(position));
}

}  // namespace engine::physics
