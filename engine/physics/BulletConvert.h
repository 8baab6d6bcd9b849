// Conversions between the engine's math types and Bullet's; included only by the physics sources.
#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <btBulletDynamicsCommon.h>

namespace eng {

/// Engine vector to Bullet vector.
inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
/// Engine rotation to Bullet rotation (same component order and convention).
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
/// A rigid placement from a position and a rotation.
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

} // namespace eng
